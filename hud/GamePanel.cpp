#include "hud/GamePanel.h"

#include "menus/FeedbackManager.h"
#include "platform/content/TypeBuilder.h"
#include "platform/core/SceneObject.h"
#include "platform/services/DeviceInfo.h"

#include <algorithm>

namespace Game::Scripts::UI {

RS_DEFINE(GamePanel, "Game.Scripts.UI") {
    type.Field("settingsButton", &GamePanel::settingsButton)
        .Field("levelIndexText", &GamePanel::levelIndexText)
        .Field("editorButton", &GamePanel::editorButton)
        .Field("levelProgressBar", &GamePanel::levelProgressBar)
        .Field("collectibleBarText", &GamePanel::collectibleBarText)
        .Field("deviceTest", &GamePanel::deviceTest)
        .Field("testDeviceIds", &GamePanel::testDeviceIds)
        .Method("SettingsButtonTapped", &GamePanel::SettingsButtonTapped)
        .Method("EditorButtonTapped", &GamePanel::EditorButtonTapped)
        .Method("DisplaySettingsButton", &GamePanel::DisplaySettingsButton)
        .Method("UpdateProgressBar", &GamePanel::UpdateProgressBar);
}

void GamePanel::Start() {
    Panel::Start();
    CheckSpecificDevice(testDeviceIds);
}

void GamePanel::UpdateLevelIndex(const std::string& displayingLevelText, int displayingLevelIndex) {
    if (engine::Text* t = levelIndexText.Get()) t->SetText(displayingLevelText);
    if (LevelProgressBar* bar = levelProgressBar.Get()) bar->UpdateLevelIndex(displayingLevelIndex);
}

void GamePanel::UpdateProgressBar(float newProgress) {
    if (LevelProgressBar* bar = levelProgressBar.Get()) bar->UpdateProgressBar(newProgress);
}

void GamePanel::DisplaySettingsButton(bool display) {
    if (engine::Button* b = settingsButton.Get()) b->GetSceneObject().SetActive(display);
}

void GamePanel::SettingsButtonTapped() {
    if (IGamePanel* l = listener.Get()) l->GamePanelSettingsButtonTapped(*this);
    ZarvoGame::Managers::FeedbackManager::Instance()->PlaySound();
}

void GamePanel::EditorButtonTapped() {
    if (IGamePanel* l = listener.Get()) l->GamePanelEditorButtonTapped(*this);
}

void GamePanel::CheckSpecificDevice(const std::vector<std::string>& deviceUniqueIds) {
    engine::SceneObject* marker = deviceTest.Get();
    if (!marker) return;
    const std::string id = engine::DeviceInfo::UniqueIdentifier();
    marker->SetActive(std::find(deviceUniqueIds.begin(), deviceUniqueIds.end(), id) != deviceUniqueIds.end());
}

void GamePanel::Update() {}
void GamePanel::IncreaseMoney(int) {}
void GamePanel::UgradeOne() {}
void GamePanel::UpgradeTwo() {}
void GamePanel::UpgradeThree() {}
void GamePanel::CheckAllButtons() {}
void GamePanel::CheckUgradeOneButton() {}
void GamePanel::CheckUgradeTwoButton() {}
void GamePanel::CheckUgradeThreeButton() {}
void GamePanel::UpgradeOneIsMax() {}
void GamePanel::UpgradeTwoIsMax() {}
void GamePanel::ResetPreferences() {}
void GamePanel::LevelStart() {}
void GamePanel::ClearPreferences() {}
void GamePanel::BuffOpener(bool) {}
void GamePanel::BuffOne() {}
void GamePanel::BuffTwo() {}
void GamePanel::BuffThree() {}
void GamePanel::OnBuffTwoIsTriggered() {}
void GamePanel::UpdateCollectibleBar() {}
engine::Routine GamePanel::ColorChange() { co_return; }
engine::Routine GamePanel::LoopZoomInOut() { co_return; }
engine::Routine GamePanel::LoopTextZoomInOut() { co_return; }
ZarvoGame::PlayerController* GamePanel::Turret() const { return nullptr; }

}  // namespace Game::Scripts::UI
