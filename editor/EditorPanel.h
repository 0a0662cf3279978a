#pragma once
// The hidden tuning editor's panel: a login page and a home page of editor pages. It fills the
// level picker, loads the picked level and closes itself through the listener.

#include "menus/Panel.h"

namespace Game::Scripts::UI::Editors {
class EditorLogin;
class EditorHome;
class EditorGameSettings;
}  // namespace Game::Scripts::UI::Editors

namespace Game::Scripts::UI {

class EditorPanel;

/// What the editor panel tells its listener (the menu manager): a level to load, or closing.
class IEditorPanel {
public:
    virtual ~IEditorPanel() = default;
    virtual void EditorPanelLoadLevelButtonTapped(EditorPanel& panel, int levelIdx) = 0;
    virtual void EditorPanelCloseButtonTapped(EditorPanel& panel) = 0;
};

class EditorPanel : public Panel {
    RS_OBJECT(EditorPanel, Panel)
public:
    engine::Ref<Editors::EditorLogin> loginPage;
    engine::Ref<Editors::EditorHome> homePage;
    engine::Ref<Editors::EditorGameSettings> gameSettings;
    engine::Ref<IEditorPanel> listener;

    /// Lists "Level #1".."Level #N" in the level picker.
    void Start() override;
    /// While the editor is shown the turret holds still: the presses on its pages would
    /// otherwise fire volleys and speed up the rings of the paused game.
    void OnEnable() override;
    /// Gives the turret back the state it had.
    void OnDisable() override;
    /// Loads the level picked in the level picker.
    void LoadLevelButtonTapped();
    /// Loads level index `levelIdx`, shown to the player as level `levelIdx` + 1.
    void LoadLevelButtonTapped(int levelIdx);
    /// Resumes the default time scale and hides the panel.
    void CloseButtonTapped();
    /// Swaps the login and home pages.
    void TogglePage();

private:
    bool stoppedTurret_ = false;
    bool turretWasStopped_ = false;
};

}  // namespace Game::Scripts::UI
