/*
 * Touches StaticType() of each listed class so that its registration runs at start-up, even if no
 * other code names the class. Naming them here also gives the linker a reference to each
 * definition, which it could otherwise drop from a static library. The list is not in base-first
 * order: LevelFailedPanel and LevelSucceededPanel precede Panel, their base. A new registered type
 * in this folder needs its own line.
 */
#include "menus/RegisterTypes.h"

#include "menus/CanvasFit.h"
#include "menus/FeedbackManager.h"
#include "menus/InputManager.h"
#include "menus/LanguageManager.h"
#include "menus/LevelFailedPanel.h"
#include "menus/LevelSucceededPanel.h"
#include "menus/LoadAsyncManager.h"
#include "menus/Panel.h"
#include "menus/PersistManager.h"
#include "menus/SceneSelect.h"
#include "menus/SettingsPanel.h"
#include "menus/SoundManager.h"
#include "menus/Splash.h"
#include "menus/SplashProgressBar.h"
#include "menus/TutorialPanel.h"

namespace ringshot::menus {

void RegisterTypes() {
    Game::Scripts::UI::CanvasFit::StaticType();
    ZarvoGame::Managers::FeedbackManager::StaticType();
    ZarvoGame::Managers::InputManager::StaticType();
    ZarvoGame::Managers::LanguageManager::StaticType();
    Game::Scripts::UI::LevelFailedPanel::StaticType();
    Game::Scripts::UI::LevelSucceededPanel::StaticType();
    ZarvoGame::Managers::LoadAsyncManager::StaticType();
    Game::Scripts::UI::Panel::StaticType();
    ZarvoGame::Managers::PersistManager::StaticType();
    Game::Scripts::UI::SettingsPanel::StaticType();
    ZarvoGame::Managers::SoundManager::StaticType();
    Game::Scripts::UI::SceneSelect::StaticType();
    Game::Scripts::UI::Splash::StaticType();
    Game::Scripts::UI::SplashProgressBar::StaticType();
    Game::Scripts::UI::TutorialPanel::StaticType();
}

}  // namespace ringshot::menus
