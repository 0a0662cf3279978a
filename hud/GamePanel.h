#pragma once
// The in-game HUD panel: the purse and the three upgrade buttons, the buff chooser, the one-tap
// tutorial over the turret, the level caption and indicator, the collectible counter, the
// settings and editor buttons and the test-device marker. It belongs to the menu layer and
// keeps the purse and prices across levels.

#include "framework/events/GameEvent.h"
#include "hud/IGamePanelTurret.h"
#include "hud/LevelProgressBar.h"
#include "menus/Panel.h"
#include "platform/core/Transform.h"
#include "platform/time/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace Game::Scripts::UI {

class GamePanel;

/// What the game panel tells its listener (the menu manager) when its settings or editor button
/// is tapped.
class IGamePanel {
public:
    virtual ~IGamePanel() = default;
    virtual void GamePanelSettingsButtonTapped(GamePanel& gamePanel) = 0;
    virtual void GamePanelEditorButtonTapped(GamePanel& gamePanel) = 0;
};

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
    /// "Lv N" under each upgrade button, in the order one, two, three.
    std::vector<engine::Ref<engine::Text>> upgradeLevelTexts;
    /// Names a boost for a moment when it is picked (its parent object is the toast).
    engine::Ref<engine::Text> boostToastText;
    /// Counts down the income boost while it lasts (its parent object is the badge).
    engine::Ref<engine::Text> boostTimerText;
    /// Sparks that burst from a button when it buys: an equal share per button, in the order
    /// one, two, three, each centred on its button and hidden until then.
    std::vector<engine::Ref<engine::RectTransform>> purchaseSparks;

    /// Runs the test-device check after the panel start.
    void Start() override;
    /// Brings the tutorial routines back when the panel is shown again while the tutorial waits.
    void OnEnable() override;
    /// A chooser hidden with the panel (a buff block that was the level's last brick) can no
    /// longer be picked from: it closes and gives back the pause it held.
    void OnDisable() override;
    /// Keeps the tutorial over the turret and ends it at the first press.
    void Update() override;
    /// Before the turret's frame, so the tap that ends the tutorial fires the first volley too.
    int ExecutionOrder() const override { return -55; }

    // Economy.
    /// Earns `money` (ignored while the level is finishing): purse, buttons and store.
    void IncreaseMoney(int money);
    /// The purchase buttons: pay, raise the price by its factor, then the turret effect.
    void UgradeOne();
    void UpgradeTwo();
    void UpgradeThree();
    /// Each button buyable exactly when the purse covers its price and it is not at its limit.
    void CheckAllButtons();
    /// Single-button checks: disable and show the stored price when unaffordable, then the limit.
    void CheckUgradeOneButton();
    void CheckUgradeTwoButton();
    void CheckUgradeThreeButton();
    /// Caption "MAX LEVEL" on button one or two.
    void UpgradeOneIsMax();
    void UpgradeTwoIsMax();
    /// Stores the first price of every upgrade that has none yet.
    void ResetPreferences();
    /// Called by the turret's level start: tutorial, prices, purse and buttons from the store.
    void LevelStart();
    /// The level an upgrade has reached, from how often its price has grown (1 before any).
    static int UpgradeLevel(int price, int startPrice, float crossCount);
    /// What the strikes of the level being played have paid so far (purchases not taken off).
    int LevelEarnings() const { return levelEarnings_; }
    /// The tuning editor's pricing of upgrade `upgrade` (0, 1 or 2): a new first price and
    /// growth factor. The price in force becomes what the upgrades bought so far cost with them;
    /// it is stored and shown at once.
    void SetUpgradePricing(int upgrade, int firstPrice, float factor);
    /// The reset button: wipes every preference and ends the level.
    void ClearPreferences();
    /// The confirmed reset of the settings: wipes every preference like ClearPreferences, but
    /// leaves the level alone; the caller starts over from the first level.
    void ResetProgress();

    // Buffs.
    /// Opens the chooser (shows the values, stops the turret, pauses) or closes it.
    void BuffOpener(bool isOpen);
    /// The chooser's picks: raise the pick's channel, resume at time scale 1, close.
    void BuffOne();
    void BuffTwo();
    void BuffThree();
    /// Bound to the second buff channel: a free shooter for the turret.
    void OnBuffTwoIsTriggered();

    // Presentation.
    /// The level caption and the indicator's numbers.
    void UpdateLevelIndex(const std::string& displayingLevelText, int displayingLevelIndex);
    /// Forwards to the level indicator.
    void UpdateProgressBar(float newProgress);
    /// Shows or hides the settings button.
    void DisplaySettingsButton(bool display);
    /// Tells the listener, then clicks.
    void SettingsButtonTapped();
    /// Tells the listener.
    void EditorButtonTapped();
    /// Shows the amount of the first collectible currency.
    void UpdateCollectibleBar();
    /// An amount as the collectible counter shows it: invariant general form, at most 7
    /// significant digits (7 reads "7", 2.5 reads "2.5").
    static std::string AmountText(float amount);
    /// Shows the test-device marker only on a listed device.
    void CheckSpecificDevice(const std::vector<std::string>& deviceUniqueIds);

private:
    /// One upgrade's fields on the panel, so the three buttons share their rules.
    struct UpgradeSlot {
        engine::Ref<engine::Button>& button;
        int& price;
        float crossCount;
        float& fakeCount;
        engine::Ref<engine::Text>& caption;
        const std::string& disabledSprite;
        const std::string& enabledSprite;
        const char* priceKey;
        bool done;
    };
    UpgradeSlot SlotOne();
    UpgradeSlot SlotTwo();
    UpgradeSlot SlotThree();

    /// Captions and button looks.
    void ShowMoney();
    static void ShowPrice(const UpgradeSlot& slot, int price);
    static void ShowLook(const UpgradeSlot& slot, bool buyable);
    /// CheckAllButtons for one button; `maxCaption` shows "MAX LEVEL" when the slot is done.
    void CheckSlot(const UpgradeSlot& slot, bool maxCaption);
    /// The shared first half of a single-button check.
    void CheckSlotPrice(const UpgradeSlot& slot);
    /// Pays for one upgrade and raises its price; false while the level is finishing.
    bool Purchase(UpgradeSlot slot, bool checkAllFirst);

    void StartTutorialRoutines();
    void StopTutorialRoutines();
    /// Moves the tutorial overlay to where the turret shows on screen.
    void PlaceTutorial();
    void PickBuff(engine::Ref<ZarvoGame::EventBroadcastSystem::Events::GameEvent>& channel);

    engine::Routine ColorChange();
    engine::Routine LoopZoomInOut();
    engine::Routine LoopTextZoomInOut();
    /// The loaded level's turret, when there is one.
    static IGamePanelTurret* Turret();

    std::vector<engine::RoutineId> tutorialRoutines_;
    /// Purchase feedback: the button pops, its level shows.
    void ShowUpgradeLevels();
    static void Pop(const engine::Ref<engine::Button>& button);
    /// Boost feedback: the toast, and the income boost's badge.
    void ShowBoost(const std::string& name, float seconds);
    void UpdateBoostFeedback();
    /// Purchase feedback: the sparks of button `slot` (0..2) burst out and fade.
    void BurstSparks(int slot);
    void UpdateSparks();
    int sparkSlot_ = -1;
    double sparkStart_ = 0.0;
    double toastUntil_ = 0.0;
    float boostUntil_ = 0.0f;
    int levelEarnings_ = 0;
};

}  // namespace Game::Scripts::UI
