#pragma once
// The in-game HUD panel: level caption and indicator, the settings and editor buttons and the
// test-device marker. The purse, upgrades, buff chooser and tutorial join it with the shooter.

#include "hud/LevelProgressBar.h"
#include "menus/Panel.h"
#include "menus/PanelListeners.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace Game::Scripts::UI {

class GamePanel : public Panel {
    RS_OBJECT(GamePanel, Panel)
public:
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Text> levelIndexText;
    engine::Ref<engine::SceneObject> editorButton;
    engine::Ref<LevelProgressBar> levelProgressBar;
    engine::Ref<engine::Text> collectibleBarText;
    engine::Ref<engine::SceneObject> deviceTest;
    engine::Ref<IGamePanel> listener;
    /// Unique identifiers of the test devices that show the marker.
    std::vector<std::string> testDeviceIds;

    void Start() override;
    void UpdateLevelIndex(const std::string& displayingLevelText, int displayingLevelIndex);
    void UpdateProgressBar(float newProgress);
    void DisplaySettingsButton(bool display);
    void SettingsButtonTapped();
    void EditorButtonTapped();
    void CheckSpecificDevice(const std::vector<std::string>& deviceUniqueIds);
};

}  // namespace Game::Scripts::UI
