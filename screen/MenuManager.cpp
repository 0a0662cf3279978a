/*
 * Switches the game screen's panels in answer to two kinds of calls: level events, exposed by name
 * as methods, and button taps, which reach it because Start makes it the listener of each panel.
 * Level load, success and failure first clear the whole screen and then show what fits. Open
 * settings hold a pause and hide the settings button, and both are given back before that panel is
 * hidden. Buttons that change the level pass the request to the level manager.
 */
#include "screen/MenuManager.h"

#include "framework/GameManager.h"
#include "level/LevelManager.h"
#include "menus/PersistManager.h"
#include "menus/ScreenPanel.h"
#include "platform/time/Time.h"

namespace ZarvoGame::Managers {

using Game::Scripts::LevelManagement::Level;
using Game::Scripts::LevelManagement::LevelManager;
namespace UI = Game::Scripts::UI;

RS_DEFINE(MenuManager, "ZarvoGame.Managers") {
    RegisterSingletonFields(type);
    type.Field("gamePanel", &MenuManager::gamePanel)
        .Field("settingsPanel", &MenuManager::settingsPanel)
        .Field("levelFailedPanel", &MenuManager::levelFailedPanel)
        .Field("levelSucceededPanel", &MenuManager::levelSucceededPanel)
        .Field("tutorialPanel", &MenuManager::tutorialPanel)
        .Field("editorPanel", &MenuManager::editorPanel)
        .Method("OnLevelLoad", &MenuManager::OnLevelLoad)
        .Method("OnLevelStart", &MenuManager::OnLevelStart)
        .Method("OnLevelSuccess", &MenuManager::OnLevelSuccess)
        .Method("OnLevelFail", &MenuManager::OnLevelFail);
}

namespace {

template <typename P>
void Show(const engine::Ref<P>& panel, bool shown) {
    // A panel that is not assigned is skipped, so a scene may leave some out.
    if (P* p = panel.Get()) shown ? p->Display() : p->Hide();
}

UI::GamePanel* ScreenGamePanel() {
    MenuManager* menus = MenuManager::Instance();
    return menus ? menus->GamePanel() : nullptr;
}

UI::EditorPanel* ScreenEditorPanel() {
    MenuManager* menus = MenuManager::Instance();
    return menus ? menus->EditorPanel() : nullptr;
}

/// Game code below the screen reaches its game and editor panels through these lookups; they
/// are provided at start-up, before any scene exists.
const struct ScreenPanelLookups {
    // This runs during static initialisation, when no menu manager exists yet. It therefore hands
    // over functions that look up the manager on each call and give null while there is none.
    ScreenPanelLookups() {
        UI::ScreenPanel<UI::GamePanel>::Provide(&ScreenGamePanel);
        UI::ScreenPanel<UI::EditorPanel>::Provide(&ScreenEditorPanel);
    }
} kScreenPanelLookups;

}  // namespace

void MenuManager::Start() {
    // The manager has a separate listener base for each of the six panels, and each cast names the
    // one its panel calls through. Panels must be assigned before this runs, or their buttons have
    // no listener from here.
    if (auto* p = gamePanel.Get()) p->listener = static_cast<UI::IGamePanel*>(this);
    if (auto* p = settingsPanel.Get()) p->listener = static_cast<UI::ISettingsPanel*>(this);
    if (auto* p = levelFailedPanel.Get()) p->listener = static_cast<UI::ILevelFailedPanel*>(this);
    if (auto* p = levelSucceededPanel.Get()) p->listener = static_cast<UI::ILevelSucceededPanel*>(this);
    if (auto* p = tutorialPanel.Get()) p->listener = static_cast<UI::ITutorialPanel*>(this);
    if (auto* p = editorPanel.Get()) p->listener = static_cast<UI::IEditorPanel*>(this);
}

void MenuManager::ReleaseSettings() {
    UI::SettingsPanel* settings = settingsPanel.Get();
    // The active settings panel is the only mark that the pause is held. This must therefore run
    // before the panel is hidden; afterwards it would return here and leave time stopped.
    if (!settings || !settings->GetSceneObject().activeSelf()) return;
    engine::Time::SetTimeScale(GameManager::Instance()->defaultTimeScale_);
    if (UI::GamePanel* panel = gamePanel.Get()) panel->DisplaySettingsButton(true);
}

void MenuManager::HideAllPanels() {
    // Comes first because it checks whether the settings panel is still active.
    ReleaseSettings();
    Show(gamePanel, false);
    Show(settingsPanel, false);
    Show(levelSucceededPanel, false);
    Show(levelFailedPanel, false);
    Show(tutorialPanel, false);
    Show(editorPanel, false);
}

void MenuManager::OnLevelLoad() {
    HideAllPanels();
    // The slider is set back before the game panel is shown again, so the new level does not open
    // with the old progress.
    if (UI::GamePanel* panel = gamePanel.Get())
        if (UI::LevelProgressBar* bar = panel->levelProgressBar.Get())
            if (engine::Slider* slider = bar->slider.Get()) slider->SetValue(0.06f);
    Show(gamePanel, true);
    Show(tutorialPanel, true);
}

void MenuManager::OnLevelStart() {
    Show(tutorialPanel, false);
}

void MenuManager::OnLevelSuccess() {
    HideAllPanels();
    // The reward is filled in before the panel appears. It is read from the game panel, which is
    // hidden by now but still holds the earnings; without a game panel the success panel is shown
    // with no new reward.
    if (UI::LevelSucceededPanel* succeeded = levelSucceededPanel.Get())
        if (UI::GamePanel* panel = gamePanel.Get()) succeeded->ShowReward(panel->LevelEarnings());
    Show(levelSucceededPanel, true);
}

void MenuManager::OnLevelFail() {
    HideAllPanels();
    Show(levelFailedPanel, true);
}

void MenuManager::GamePanelSettingsButtonTapped(UI::GamePanel& panel) {
    // Time scale 0 stops everything that runs on scaled time. ReleaseSettings undoes this and the
    // hidden button.
    engine::Time::SetTimeScale(0.0f);
    panel.DisplaySettingsButton(false);
    Show(tutorialPanel, false);
    Show(settingsPanel, true);
}

void MenuManager::GamePanelEditorButtonTapped(UI::GamePanel&) {
    Show(editorPanel, true);
}

void MenuManager::SettingsPanelCloseButtonTapped(UI::SettingsPanel&) {
    ReleaseSettings();
    Show(settingsPanel, false);
    Level* level = LevelManager::Instance()->CurrentLevel();
    // Opening the settings hid the tutorial. It comes back only while the level has not started,
    // since OnLevelStart removes it for good.
    if (level && (level->state == Level::State::NotLoaded || level->state == Level::State::Loaded))
        Show(tutorialPanel, true);
}

void MenuManager::SettingsPanelResetButtonTapped(UI::SettingsPanel&) {
    // The pause is released while the panel is still active, and the progress is wiped before the
    // level manager starts over, so that the new start does not meet the old progress.
    ReleaseSettings();
    Show(settingsPanel, false);
    if (UI::GamePanel* panel = gamePanel.Get()) panel->ResetProgress();
    // The switches read on again, as their keys are gone.
    PersistManager::Instance()->Start();
    LevelManager::Instance()->StartOver();
}

void MenuManager::LevelFailedPanelTryAgainButtonTapped(UI::LevelFailedPanel&) {
    // Nothing is hidden here: the failed panel goes when OnLevelLoad clears the screen.
    LevelManager::Instance()->RestartCurrentLevel();
}

void MenuManager::LevelSucceededPanelNextButtonTapped(UI::LevelSucceededPanel&) {
    LevelManager::Instance()->LoadNextLevel();
}

void MenuManager::EditorPanelLoadLevelButtonTapped(UI::EditorPanel&, int levelIdx) {
    LevelManager::Instance()->LoadLevel(levelIdx);
}

void MenuManager::EditorPanelCloseButtonTapped(UI::EditorPanel&) {
    Show(editorPanel, false);
}

}  // namespace ZarvoGame::Managers
