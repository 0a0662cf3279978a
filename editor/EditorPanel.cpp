#include "editor/EditorPanel.h"

#include "editor/EditorGameSettings.h"
#include "editor/EditorHome.h"
#include "editor/EditorLogin.h"
#include "editor/IGameTuning.h"
#include "framework/GameManager.h"
#include "level/LevelManager.h"
#include "level/LevelSettings.h"
#include "platform/core/TypeBuilder.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Time.h"

#include <string>

namespace Game::Scripts::UI {

RS_DEFINE(EditorPanel, "Game.Scripts.UI") {
    type.Field("loginPage", &EditorPanel::loginPage)
        .Field("homePage", &EditorPanel::homePage)
        .Field("gameSettings", &EditorPanel::gameSettings)
        .Method("LoadLevelButtonTapped",
                static_cast<void (EditorPanel::*)()>(&EditorPanel::LoadLevelButtonTapped))
        .Method("CloseButtonTapped", &EditorPanel::CloseButtonTapped)
        .Method("TogglePage", &EditorPanel::TogglePage);
}

namespace {

engine::Dropdown* LevelPicker(const engine::Ref<Editors::EditorGameSettings>& settings) {
    auto* page = settings.Get();
    return page ? page->levelsDropdown.Get() : nullptr;
}

}  // namespace

void EditorPanel::Start() {
    Panel::Start();
    std::vector<std::string> texts;
    for (int i = 0;; ++i) {
        auto* settings = LevelManagement::LevelSettings::Current();
        if (!settings || i >= settings->totalLevelCount) break;
        texts.push_back("Level #" + std::to_string(i + 1));
    }
    if (auto* dropdown = LevelPicker(gameSettings)) {
        dropdown->ClearOptions();
        dropdown->AddOptions(texts);
    }
}

void EditorPanel::OnEnable() {
    Panel::OnEnable();
    Editors::IGameTuning* game = Editors::IGameTuning::Loaded();
    if (!game) return;
    turretWasStopped_ = game->IsStopped();
    game->SetStopped(true);
    stoppedTurret_ = true;
}

void EditorPanel::OnDisable() {
    if (Editors::IGameTuning* game = Editors::IGameTuning::Loaded(); game && stoppedTurret_)
        game->SetStopped(turretWasStopped_);
    stoppedTurret_ = false;
    Panel::OnDisable();
}

void EditorPanel::LoadLevelButtonTapped() {
    const engine::Dropdown* dropdown = LevelPicker(gameSettings);
    LoadLevelButtonTapped(dropdown ? dropdown->value() : 0);
}

void EditorPanel::LoadLevelButtonTapped(int levelIdx) {
    IEditorPanel* l = listener.Get();
    if (!l) return;
    // The picked level is the one played from now on: the top bar and the levels after it count
    // from its number, as they do for a level reached by playing.
    if (levelIdx >= 0) {
        auto* levels = LevelManagement::LevelManager::Instance();
        const std::string prefix = levels ? levels->keyPrefix : std::string();
        engine::Preferences::SetInt(prefix + LevelManagement::LevelManager::DisplayingLevelKey, levelIdx + 1);
    }
    // The new level's turret is not the one held still, and it starts moving by itself.
    stoppedTurret_ = false;
    l->EditorPanelLoadLevelButtonTapped(*this, levelIdx);
}

void EditorPanel::CloseButtonTapped() {
    engine::Time::SetTimeScale(ZarvoGame::Managers::GameManager::Instance()->defaultTimeScale_);
    if (IEditorPanel* l = listener.Get()) l->EditorPanelCloseButtonTapped(*this);
}

void EditorPanel::TogglePage() {
    engine::SceneObject* login = loginPage ? &loginPage->GetSceneObject() : nullptr;
    engine::SceneObject* home = homePage ? &homePage->GetSceneObject() : nullptr;
    const bool loginWasActive = login && login->activeSelf();
    // The page going away resumes time before the page coming in pauses it, so the game stays
    // paused whichever way the swap goes.
    if (loginWasActive) {
        login->SetActive(false);
        if (home) home->SetActive(true);
    } else {
        if (home) home->SetActive(false);
        if (login) login->SetActive(true);
    }
}

}  // namespace Game::Scripts::UI
