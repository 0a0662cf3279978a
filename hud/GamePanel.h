#pragma once
// The in-game HUD panel: the purse and the three upgrade buttons, the buff chooser, the one-tap
// tutorial over the turret, the level caption and indicator, the collectible counter, the
// settings and editor buttons and the test-device marker. It belongs to the menu layer and
// keeps the purse and prices across levels.

#include "framework/events/GameEvent.h"
#include "hud/LevelProgressBar.h"
#include "menus/Panel.h"
#include "menus/PanelListeners.h"
#include "platform/core/Transform.h"
#include "platform/time/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace ZarvoGame {
class PlayerController;
}

namespace Game::Scripts::UI {

class GamePanel : public Panel {
    RS_OBJECT(GamePanel, Panel)
public:
    /// A price caption at the limit.
    static constexpr const char* MaxLevelCaption = "MAX LEVEL";

    engine::Ref<engine::SceneObject> tutorialObject;
    engine::Ref<engine::RectTransform> tutorialObjectRect;
    std::vector<engine::Ref<engine::Image>> listOfClickImages;
    engine::Ref<engine::Transform> handTransform;
    /// Sprite names of a tap marker, idle and lit.
    std::string whiteClick;
    std::string greenClick;
    float colorBetweenChangeTime = 0.0f;
    float zoomInZoomOutHand = 0.0f;
    float zoomInZoomOutText = 0.0f;
    static constexpr const char* moneyString = "MoneyCount";
    static constexpr const char* upgradeOneString = "UpgradoOne";
    static constexpr const char* upgradeTwoString = "UpgradoTwo";
    static constexpr const char* upgradeThreeString = "UpgradoThree";
    static constexpr const char* tutorialString = "Tutorial";
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Text> levelIndexText;
    engine::Ref<engine::SceneObject> editorButton;
    engine::Ref<LevelProgressBar> levelProgressBar;
    engine::Ref<engine::Text> collectibleBarText;
    engine::Ref<engine::SceneObject> deviceTest;
    engine::Ref<engine::Button> upgradeOneButton;
    engine::Ref<engine::Button> upgradeTwoButton;
    engine::Ref<engine::Button> upgradeThreeButton;
    int upgradeStartOneCount = 100;
    int upgradeOneCount = 100;
    float upgradeOneCrossCount = 2.0f;
    float fakeCountUpgradeOne = 0.0f;
    engine::Ref<engine::Text> textUpgradeOne;
    std::string disabledImageUgradeOne;
    std::string enabledImageUpgradeOne;
    int upgradeStartTwoCount = 1000;
    int upgradeTwoCount = 1000;
    float upgradeTwoCrossCount = 3.0f;
    float fakeCountUpgradeTwo = 0.0f;
    engine::Ref<engine::Text> textUpgradeTwo;
    std::string disabledImageUgradeTwo;
    std::string enabledImageUpgradeTwo;
    int upgradeStartThreeCount = 1000;
    int upgradeThreeCount = 1000;
    float upgradeThreeCrossCount = 3.0f;
    float fakeCountUpgradeThree = 0.0f;
    engine::Ref<engine::Text> textUpgradeThree;
    std::string disabledImageUgradeThree;
    std::string enabledImageUpgradeThree;
    int moneyCount = 0;
    engine::Ref<engine::Text> textMoney;
    engine::Ref<IGamePanel> listener;
    bool upgradeOneIsDone = false;
    bool upgradeTwoIsDone = false;
    bool upgradeThreeIsdone = false;
    bool levelIsFinish = false;
    engine::Ref<engine::SceneObject> buffObject;
    engine::Ref<engine::Text> incomeMultiplierText;
    engine::Ref<engine::Text> infinitySpeedText;
    engine::Ref<ZarvoGame::EventBroadcastSystem::Events::GameEvent> BuffOneEvent;
    engine::Ref<ZarvoGame::EventBroadcastSystem::Events::GameEvent> BuffTwoEvent;
    engine::Ref<ZarvoGame::EventBroadcastSystem::Events::GameEvent> BuffThreeEvent;
    int buffIncomeMultiplier = 2;
    int buffIncomeTime = 10;
    int buffInfinityBallSpeed = 2;
    bool buttonTest = false;
    /// Unique identifiers of the test devices that show the marker.
    std::vector<std::string> testDeviceIds;

    void Start() override;
    void Update() override;

    // Economy.
    void IncreaseMoney(int money);
    void UgradeOne();
    void UpgradeTwo();
    void UpgradeThree();
    void CheckAllButtons();
    void CheckUgradeOneButton();
    void CheckUgradeTwoButton();
    void CheckUgradeThreeButton();
    void UpgradeOneIsMax();
    void UpgradeTwoIsMax();
    void ResetPreferences();
    void LevelStart();
    void ClearPreferences();

    // Buffs.
    void BuffOpener(bool isOpen);
    void BuffOne();
    void BuffTwo();
    void BuffThree();
    void OnBuffTwoIsTriggered();

    // Presentation.
    void UpdateLevelIndex(const std::string& displayingLevelText, int displayingLevelIndex);
    void UpdateProgressBar(float newProgress);
    void DisplaySettingsButton(bool display);
    void SettingsButtonTapped();
    void EditorButtonTapped();
    void UpdateCollectibleBar();
    void CheckSpecificDevice(const std::vector<std::string>& deviceUniqueIds);

private:
    engine::Routine ColorChange();
    engine::Routine LoopZoomInOut();
    engine::Routine LoopTextZoomInOut();
    /// The loaded level's turret, when there is one.
    ZarvoGame::PlayerController* Turret() const;
};

}  // namespace Game::Scripts::UI
