#pragma once
// What each panel tells its listener (the menu manager) when its buttons are tapped.
// Panels never act on the game themselves.

namespace Game::Scripts::UI {

class GamePanel;
class SettingsPanel;
class LevelFailedPanel;
class LevelSucceededPanel;
class EditorPanel;

class IGamePanel {
public:
    virtual ~IGamePanel() = default;
    virtual void GamePanelSettingsButtonTapped(GamePanel& gamePanel) = 0;
    virtual void GamePanelEditorButtonTapped(GamePanel& gamePanel) = 0;
};

class ISettingsPanel {
public:
    virtual ~ISettingsPanel() = default;
    virtual void SettingsPanelCloseButtonTapped(SettingsPanel& settingsPanel) = 0;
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

class IEditorPanel {
public:
    virtual ~IEditorPanel() = default;
    virtual void EditorPanelLoadLevelButtonTapped(EditorPanel& panel, int levelIdx) = 0;
    virtual void EditorPanelCloseButtonTapped(EditorPanel& panel) = 0;
};

}  // namespace Game::Scripts::UI
