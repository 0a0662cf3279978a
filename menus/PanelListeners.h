#pragma once
// What each of the menus' panels tells its listener (the menu manager) when its buttons are
// tapped. Panels never act on the game themselves. The game panel and the editor panel declare
// their listeners beside them (hud/GamePanel.h, editor/EditorPanel.h).

namespace Game::Scripts::UI {

class SettingsPanel;
class LevelFailedPanel;
class LevelSucceededPanel;

class ISettingsPanel {
public:
    virtual ~ISettingsPanel() = default;
    virtual void SettingsPanelCloseButtonTapped(SettingsPanel& settingsPanel) = 0;
    /// The reset, confirmed: wipe the progress and start over. Optional for listeners that
    /// have no game to reset.
    virtual void SettingsPanelResetButtonTapped(SettingsPanel&) {}
};

class ILevelFailedPanel {
public:
    virtual ~ILevelFailedPanel() = default;
    virtual void LevelFailedPanelTryAgainButtonTapped(LevelFailedPanel& levelFailedPanel) = 0;
};

class ILevelSucceededPanel {
public:
    virtual ~ILevelSucceededPanel() = default;
    virtual void LevelSucceededPanelNextButtonTapped(LevelSucceededPanel& levelSucceededPanel) = 0;
};

class ITutorialPanel {
public:
    virtual ~ITutorialPanel() = default;
};

}  // namespace Game::Scripts::UI
