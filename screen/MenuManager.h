#pragma once
// Owns the six panels of the game screen, shows and hides them as the level moves on, and
// receives every panel's button actions.

#include "editor/EditorPanel.h"
#include "framework/Singleton.h"
#include "hud/GamePanel.h"
#include "menus/LevelFailedPanel.h"
#include "menus/LevelSucceededPanel.h"
#include "menus/PanelListeners.h"
#include "menus/SettingsPanel.h"
#include "menus/TutorialPanel.h"

namespace ZarvoGame::Managers {

class MenuManager : public ZarvoGame::Utilities::Singleton<MenuManager>,
                    public Game::Scripts::UI::IGamePanel,
                    public Game::Scripts::UI::ISettingsPanel,
                    public Game::Scripts::UI::ILevelFailedPanel,
                    public Game::Scripts::UI::ILevelSucceededPanel,
                    public Game::Scripts::UI::ITutorialPanel,
                    public Game::Scripts::UI::IEditorPanel {
    RS_OBJECT(MenuManager, ZarvoGame::Utilities::Singleton<MenuManager>)
public:
    engine::Ref<Game::Scripts::UI::GamePanel> gamePanel;
    engine::Ref<Game::Scripts::UI::SettingsPanel> settingsPanel;
    engine::Ref<Game::Scripts::UI::LevelFailedPanel> levelFailedPanel;
    engine::Ref<Game::Scripts::UI::LevelSucceededPanel> levelSucceededPanel;
    engine::Ref<Game::Scripts::UI::TutorialPanel> tutorialPanel;
    engine::Ref<Game::Scripts::UI::EditorPanel> editorPanel;

    Game::Scripts::UI::GamePanel* GamePanel() const { return gamePanel.Get(); }
    Game::Scripts::UI::SettingsPanel* SettingsPanel() const { return settingsPanel.Get(); }
    Game::Scripts::UI::LevelFailedPanel* LevelFailedPanel() const { return levelFailedPanel.Get(); }
    Game::Scripts::UI::LevelSucceededPanel* LevelSucceededPanel() const { return levelSucceededPanel.Get(); }
    Game::Scripts::UI::TutorialPanel* TutorialPanel() const { return tutorialPanel.Get(); }
    Game::Scripts::UI::EditorPanel* EditorPanel() const { return editorPanel.Get(); }

    void Start() override;

    void OnLevelLoad();
    void OnLevelStart();
    void OnLevelSuccess();
    void OnLevelFail();

    void GamePanelSettingsButtonTapped(Game::Scripts::UI::GamePanel& panel) override;
    void GamePanelEditorButtonTapped(Game::Scripts::UI::GamePanel& panel) override;
    void SettingsPanelCloseButtonTapped(Game::Scripts::UI::SettingsPanel& panel) override;
    /// Wipes the progress and starts again at Level 1 as a first launch does: tutorial, no
    /// success panel, no completion reported.
    void SettingsPanelResetButtonTapped(Game::Scripts::UI::SettingsPanel& panel) override;
    void LevelFailedPanelTryAgainButtonTapped(Game::Scripts::UI::LevelFailedPanel& panel) override;
    void LevelSucceededPanelNextButtonTapped(Game::Scripts::UI::LevelSucceededPanel& panel) override;
    void EditorPanelLoadLevelButtonTapped(Game::Scripts::UI::EditorPanel& panel, int levelIdx) override;
    void EditorPanelCloseButtonTapped(Game::Scripts::UI::EditorPanel& panel) override;

private:
    void HideAllPanels();
    /// Gives back the pause and the settings button that open settings hold: when they are
    /// closed, and when the level ends or changes under them (their reset button ends it).
    void ReleaseSettings();
};

}  // namespace ZarvoGame::Managers
