/*
 * Keeps the player's purse and three upgrade prices, sells the upgrades, and shows the boosts, the
 * pausing chooser and the first-press tutorial around them. LevelStart reads purse and prices from
 * Preferences into the panel's fields, and IncreaseMoney, Purchase and SetUpgradePricing then
 * change field and store together. The levelIsFinish flag shuts earning and buying until the next
 * LevelStart. The three buttons share their rules through UpgradeSlot, a bundle of references into
 * the panel's fields, and the bought effect goes to the loaded level's turret, when there is one.
 * Update advances the toast, countdown, sparks, progress bar and tutorial placement each frame.
 */
#include "hud/GamePanel.h"

#include "level/LevelManager.h"
#include "menus/FeedbackManager.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/services/DeviceInfo.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "runner/CollectibleManager.h"
#include "utilities/FormatProvider.h"
#include "utilities/ValueFormatter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Game::Scripts::UI {
namespace {

using engine::Preferences;

// Target scales of the tutorial pulses: the hand swings between 1.2 and 0.9, while a tap marker
// grows to 1.2 and comes back to its rest size of 1.
constexpr float kHandScaleUp = 1.2f;
constexpr float kHandScaleDown = 0.9f;
constexpr float kMarkerScaleUp = 1.2f;
constexpr float kMarkerScaleRest = 1.0f;

/// Money and prices are 32-bit; sums past the range stop at its ends instead of wrapping.
int SaturatingAdd(int a, int b) {
    // Widening one operand makes the whole addition 64-bit, so it cannot overflow: 2147483647 + 1
    // gives 2147483648, which the clamp brings back to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// `a - b`, held at the 32-bit range (a price of the lowest int has no negation).
int SaturatingSub(int a, int b) {
    const std::int64_t difference = static_cast<std::int64_t>(a) - b;
    return static_cast<int>(std::clamp<std::int64_t>(difference, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

/// A stored amount that is not a whole number of at least 0 (edited, damaged, of another type)
/// is replaced by what a first launch stores, with one warning naming the key: a negative price
/// would make a purchase pay out.
void KeepStoredAmountValid(const char* key, int firstLaunch) {
    // A key that was never stored is left alone, without a warning; ResetPreferences fills in
    // missing prices itself.
    if (!Preferences::HasKey(key)) return;
    // Two reads with different defaults tell a real number from an unreadable value. A stored 250
    // reads 250 both times and is kept; a value that is no int reads -1 here and 0 below, so the
    // reads disagree; a stored -5 agrees with itself but fails the test for at least 0.
    const int stored = Preferences::GetInt(key, -1);
    if (stored >= 0 && Preferences::GetInt(key, 0) == stored) return;
    const std::string what =
        Preferences::GetInt(key, 0) != stored ? "is not a whole number" : "is " + std::to_string(stored);
    engine::Log::Warning("The stored {} {}; it is set back to {}", key, what, firstLaunch);
    Preferences::SetInt(key, firstLaunch);
}

/// The product with its fraction cut off, held at the 32-bit range when it grows past it.
int TruncatedPrice(float product) {
    // The highest int, 2147483647, has no exact float and would round up to this value, so the
    // bound is compared with "less than" instead.
    constexpr float kTop = 2147483648.0f;  // 2^31, the first float above the range
    // Written as a negated comparison so that NaN lands here too. Both range tests must come
    // before the cast, because casting a float outside the int range is undefined behaviour.
    if (!(product < kTop)) return std::numeric_limits<int>::max();
    if (product <= -kTop) return std::numeric_limits<int>::min();
    // A price of 7 with a factor of 1.5 gives 10.5 and becomes 10.
    return static_cast<int>(std::trunc(product));
}

std::string PriceCaption(int price) {
    return fmt::format("${}", price);
}

// A reference that yields no object is skipped, so a panel with some of its widgets unset still
// runs. SetActive, SetSprite and SetInteractable follow the same rule.
void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get()) t->SetText(std::move(text));
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

void SetSprite(const engine::Ref<engine::Button>& button, const std::string& sprite) {
    engine::Button* b = button.Get();
    if (!b) return;
    if (engine::Image* image = b->image()) image->sprite = sprite;
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* b = button.Get()) b->SetInteractable(interactable);
}

/// A touch began or the left mouse button went down this frame.
bool PrimaryPointerWentDown() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    // The count is tested first so that touch 0 is read only when there is one. A second finger
    // landing while the first is held does not count.
    return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

// A missing key reads as 0, so wiping the preferences brings the tutorial back at the next
// LevelStart.
bool TutorialDone() {
    return Preferences::GetInt(GamePanel::tutorialString, 0) != 0;
}

}  // namespace

// Registers the panel's fields and methods under string names. The strings repeat the member names
// letter for letter, odd spellings such as "UgradeOne" and "upgradeThreeIsdone" included, and
// renaming a member does not rename its string. The listener is not among the registered fields.
RS_DEFINE(GamePanel, "Game.Scripts.UI") {
    type.Field("tutorialObject", &GamePanel::tutorialObject)
        .Field("tutorialObjectRect", &GamePanel::tutorialObjectRect)
        .Field("listOfClickImages", &GamePanel::listOfClickImages)
        .Field("handTransform", &GamePanel::handTransform)
        .Field("whiteClick", &GamePanel::whiteClick)
        .Field("greenClick", &GamePanel::greenClick)
        .Field("colorBetweenChangeTime", &GamePanel::colorBetweenChangeTime)
        .Field("zoomInZoomOutHand", &GamePanel::zoomInZoomOutHand)
        .Field("zoomInZoomOutText", &GamePanel::zoomInZoomOutText)
        .Field("settingsButton", &GamePanel::settingsButton)
        .Field("levelIndexText", &GamePanel::levelIndexText)
        .Field("editorButton", &GamePanel::editorButton)
        .Field("levelProgressBar", &GamePanel::levelProgressBar)
        .Field("collectibleBarText", &GamePanel::collectibleBarText)
        .Field("deviceTest", &GamePanel::deviceTest)
        .Field("upgradeOneButton", &GamePanel::upgradeOneButton)
        .Field("upgradeTwoButton", &GamePanel::upgradeTwoButton)
        .Field("upgradeThreeButton", &GamePanel::upgradeThreeButton)
        .Field("upgradeStartOneCount", &GamePanel::upgradeStartOneCount)
        .Field("upgradeOneCount", &GamePanel::upgradeOneCount)
        .Field("upgradeOneCrossCount", &GamePanel::upgradeOneCrossCount)
        .Field("fakeCountUpgradeOne", &GamePanel::fakeCountUpgradeOne)
        .Field("textUpgradeOne", &GamePanel::textUpgradeOne)
        .Field("disabledImageUgradeOne", &GamePanel::disabledImageUgradeOne)
        .Field("enabledImageUpgradeOne", &GamePanel::enabledImageUpgradeOne)
        .Field("upgradeStartTwoCount", &GamePanel::upgradeStartTwoCount)
        .Field("upgradeTwoCount", &GamePanel::upgradeTwoCount)
        .Field("upgradeTwoCrossCount", &GamePanel::upgradeTwoCrossCount)
        .Field("fakeCountUpgradeTwo", &GamePanel::fakeCountUpgradeTwo)
        .Field("textUpgradeTwo", &GamePanel::textUpgradeTwo)
        .Field("disabledImageUgradeTwo", &GamePanel::disabledImageUgradeTwo)
        .Field("enabledImageUpgradeTwo", &GamePanel::enabledImageUpgradeTwo)
        .Field("upgradeStartThreeCount", &GamePanel::upgradeStartThreeCount)
        .Field("upgradeThreeCount", &GamePanel::upgradeThreeCount)
        .Field("upgradeThreeCrossCount", &GamePanel::upgradeThreeCrossCount)
        .Field("fakeCountUpgradeThree", &GamePanel::fakeCountUpgradeThree)
        .Field("textUpgradeThree", &GamePanel::textUpgradeThree)
        .Field("disabledImageUgradeThree", &GamePanel::disabledImageUgradeThree)
        .Field("enabledImageUpgradeThree", &GamePanel::enabledImageUpgradeThree)
        .Field("moneyCount", &GamePanel::moneyCount)
        .Field("textMoney", &GamePanel::textMoney)
        .Field("upgradeOneIsDone", &GamePanel::upgradeOneIsDone)
        .Field("upgradeTwoIsDone", &GamePanel::upgradeTwoIsDone)
        .Field("upgradeThreeIsdone", &GamePanel::upgradeThreeIsdone)
        .Field("levelIsFinish", &GamePanel::levelIsFinish)
        .Field("buffObject", &GamePanel::buffObject)
        .Field("incomeMultiplierText", &GamePanel::incomeMultiplierText)
        .Field("infinitySpeedText", &GamePanel::infinitySpeedText)
        .Field("BuffOneEvent", &GamePanel::BuffOneEvent)
        .Field("BuffTwoEvent", &GamePanel::BuffTwoEvent)
        .Field("BuffThreeEvent", &GamePanel::BuffThreeEvent)
        .Field("buffIncomeMultiplier", &GamePanel::buffIncomeMultiplier)
        .Field("buffIncomeTime", &GamePanel::buffIncomeTime)
        .Field("buffInfinityBallSpeed", &GamePanel::buffInfinityBallSpeed)
        .Field("buttonTest", &GamePanel::buttonTest)
        .Field("testDeviceIds", &GamePanel::testDeviceIds)
        .Field("upgradeLevelTexts", &GamePanel::upgradeLevelTexts)
        .Field("boostToastText", &GamePanel::boostToastText)
        .Field("boostTimerText", &GamePanel::boostTimerText)
        .Field("purchaseSparks", &GamePanel::purchaseSparks)
        .Method("IncreaseMoney", &GamePanel::IncreaseMoney)
        .Method("UgradeOne", &GamePanel::UgradeOne)
        .Method("UpgradeTwo", &GamePanel::UpgradeTwo)
        .Method("UpgradeThree", &GamePanel::UpgradeThree)
        .Method("CheckAllButtons", &GamePanel::CheckAllButtons)
        .Method("CheckUgradeOneButton", &GamePanel::CheckUgradeOneButton)
        .Method("CheckUgradeTwoButton", &GamePanel::CheckUgradeTwoButton)
        .Method("CheckUgradeThreeButton", &GamePanel::CheckUgradeThreeButton)
        .Method("UpgradeOneIsMax", &GamePanel::UpgradeOneIsMax)
        .Method("UpgradeTwoIsMax", &GamePanel::UpgradeTwoIsMax)
        .Method("LevelStart", &GamePanel::LevelStart)
        .Method("ClearPreferences", &GamePanel::ClearPreferences)
        .Method("BuffOpener", &GamePanel::BuffOpener)
        .Method("BuffOne", &GamePanel::BuffOne)
        .Method("BuffTwo", &GamePanel::BuffTwo)
        .Method("BuffThree", &GamePanel::BuffThree)
        .Method("OnBuffTwoIsTriggered", &GamePanel::OnBuffTwoIsTriggered)
        .Method("UpdateProgressBar", &GamePanel::UpdateProgressBar)
        .Method("DisplaySettingsButton", &GamePanel::DisplaySettingsButton)
        .Method("SettingsButtonTapped", &GamePanel::SettingsButtonTapped)
        .Method("EditorButtonTapped", &GamePanel::EditorButtonTapped)
        .Method("UpdateCollectibleBar", &GamePanel::UpdateCollectibleBar);
}

// ---- Lifecycle ---------------------------------------------------------------------------

void GamePanel::Start() {
    Panel::Start();
    CheckSpecificDevice(testDeviceIds);
}

void GamePanel::OnEnable() {
    // Hiding the panel stops its routines; the level start may also have run while it was hidden.
    tutorialRoutines_.clear();
    const engine::SceneObject* overlay = tutorialObject.Get();
    // LevelStart on a hidden panel switches the overlay on but cannot start the routines; an
    // active overlay with the tutorial still open is how that case is recognised here.
    if (overlay && overlay->activeSelf() && !TutorialDone()) StartTutorialRoutines();
}

void GamePanel::OnDisable() {
    const engine::SceneObject* chooser = buffObject.Get();
    // Only an open chooser holds the pause, so hiding the panel at any other time leaves the time
    // scale as it is.
    if (!chooser || !chooser->activeSelf()) return;
    // Closing lets the turret go on but does not touch the time scale, hence the separate call
    // after it. No buff event is raised, since nothing was picked.
    BuffOpener(false);
    engine::Time::SetTimeScale(1.0f);
}

void GamePanel::Update() {
    UpdateBoostFeedback();
    UpdateSparks();
    if (LevelProgressBar* bar = levelProgressBar.Get())
        if (IGamePanelTurret* turret = Turret())
            if (const std::optional<float> share = turret->BrokenShare())
                bar->EaseProgressTowards(*share, engine::Time::deltaTime());
    // Everything above runs for the panel's whole life; what follows is only for a tutorial that
    // has not ended yet.
    if (TutorialDone()) return;
    PlaceTutorial();
    // A press anywhere ends the tutorial, not just one on the hand. The flag is stored in the same
    // step, so later level starts skip the overlay.
    if (PrimaryPointerWentDown()) {
        SetActive(tutorialObject, false);
        Preferences::SetInt(tutorialString, 1);
    }
}

// ---- Economy -----------------------------------------------------------------------------

GamePanel::UpgradeSlot GamePanel::SlotOne() {
    // The members bind in the order UpgradeSlot declares them. The two sprite names share a type,
    // so swapping them would compile and exchange the looks. Button, price, fake count and caption
    // are references, so writing slot.price changes upgradeOneCount itself; the factor and the
    // done flag are copies, so a slot must be built anew after those change.
    return {upgradeOneButton,       upgradeOneCount,  upgradeOneCrossCount,
            fakeCountUpgradeOne,    textUpgradeOne,   disabledImageUgradeOne,
            enabledImageUpgradeOne, upgradeOneString, upgradeOneIsDone};
}

GamePanel::UpgradeSlot GamePanel::SlotTwo() {
    return {upgradeTwoButton,       upgradeTwoCount,  upgradeTwoCrossCount,
            fakeCountUpgradeTwo,    textUpgradeTwo,   disabledImageUgradeTwo,
            enabledImageUpgradeTwo, upgradeTwoString, upgradeTwoIsDone};
}

GamePanel::UpgradeSlot GamePanel::SlotThree() {
    return {upgradeThreeButton,       upgradeThreeCount,  upgradeThreeCrossCount,
            fakeCountUpgradeThree,    textUpgradeThree,   disabledImageUgradeThree,
            enabledImageUpgradeThree, upgradeThreeString, upgradeThreeIsdone};
}

void GamePanel::ShowMoney() {
    SetText(textMoney, std::to_string(moneyCount));
}

// The price is passed apart from the slot because CheckSlotPrice shows the stored price rather
// than the field.
void GamePanel::ShowPrice(const UpgradeSlot& slot, int price) {
    SetText(slot.caption, PriceCaption(price));
}

// Press state, sprite and caption opacity change together here, so a button that cannot be pressed
// also looks that way.
void GamePanel::ShowLook(const UpgradeSlot& slot, bool buyable) {
    SetInteractable(slot.button, buyable);
    SetSprite(slot.button, buyable ? slot.enabledSprite : slot.disabledSprite);
    // The price dims with the greyed button, so what cannot be bought reads at a glance.
    if (engine::Text* caption = slot.caption.Get()) caption->color.a = buyable ? 1.0f : 0.45f;
}

// Works the level back from the price, since no purchase count is stored: price = startPrice *
// crossCount^(level - 1). With a first price of 100, a factor of 2 and a price of 800, the ratio 8
// is three doublings, so the level is 4.
int GamePanel::UpgradeLevel(int price, int startPrice, float crossCount) {
    // A factor of 1 would divide by log(1) = 0, and NaN fails the comparison as well; both read as
    // level 1, as does a price that has not grown.
    if (price <= startPrice || startPrice <= 0 || !(crossCount > 1.0f)) return 1;
    const double steps =
        std::log(static_cast<double>(price) / startPrice) / std::log(static_cast<double>(crossCount));
    // Rounds to the nearest step because each purchase cuts the price's fraction and leaves it a
    // little low. From 5 with a factor of 1.5 the prices run 5, 7, 10, 15; for 15 the steps come
    // to about 2.71, which rounds to 3 and gives level 4, where cutting would give 3.
    return 1 + static_cast<int>(std::lround(steps));
}

void GamePanel::ShowUpgradeLevels() {
    const int levels[] = {UpgradeLevel(upgradeOneCount, upgradeStartOneCount, upgradeOneCrossCount),
                          UpgradeLevel(upgradeTwoCount, upgradeStartTwoCount, upgradeTwoCrossCount),
                          UpgradeLevel(upgradeThreeCount, upgradeStartThreeCount, upgradeThreeCrossCount)};
    // Stops at the shorter of the list and the three upgrades, so a panel with fewer or more level
    // texts is fine.
    for (std::size_t i = 0; i < upgradeLevelTexts.size() && i < 3; ++i)
        SetText(upgradeLevelTexts[i], "Lv " + std::to_string(levels[i]));
}

void GamePanel::Pop(const engine::Ref<engine::Button>& button) {
    engine::Button* b = button.Get();
    if (!b) return;
    engine::Transform& t = b->GetTransform();
    // The scale jumps to 1.18 at once and the tween only brings it back, so a quick second
    // purchase starts from the same size. OutBack runs slightly past its target, so the button
    // dips just under 1 before it settles.
    t.SetLocalScale(glm::vec3(1.18f, 1.18f, 1.0f));
    engine::Tweens::Scale(&t, glm::vec3(1.0f), 0.25f).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void GamePanel::ShowBoost(const std::string& name, float seconds) {
    SetText(boostToastText, name);
    if (engine::Text* toast = boostToastText.Get())
        if (engine::SceneObject* box = toast->GetSceneObject().parentObject()) box->SetActive(true);
    // The toast's end is kept in real time, so it disappears on schedule even if the game is
    // paused again meanwhile.
    toastUntil_ = engine::Time::realtimeSinceStartup() + 1.6;
    // The countdown ends in game time, so a pause does not use it up. A new boost restarts it
    // rather than adding to it: 10 seconds picked at time 105 end at 115, whatever was left. With
    // 0 seconds a running countdown is left alone.
    if (seconds > 0.0f) boostUntil_ = engine::Time::time() + seconds;
    UpdateBoostFeedback();
}

namespace {

// A purchase's burst: this long (real time, so a paused game still shows it), this far out.
constexpr double kSparkSeconds = 0.7;
// The longest way a spark travels from its starting point; UpdateSparks gives each one between 75%
// and 100% of it.
constexpr float kSparkReach = 190.0f;

}  // namespace

void GamePanel::BurstSparks(int slot) {
    // The list is three equal blocks, one per button: with 24 sparks each has 8, and button 2 uses
    // 16 to 23. Sparks left over from the division by 3 are not used, and fewer than 3 sparks mean
    // no burst.
    const int perButton = static_cast<int>(purchaseSparks.size()) / 3;
    if (perButton == 0) return;
    // Only one burst is tracked, and UpdateSparks touches just the current button's block. Without
    // this, the sparks of a burst cut short would stay on screen. The same button buying again
    // simply restarts its own.
    if (sparkSlot_ >= 0 && sparkSlot_ != slot) {
        // The other button's burst makes way.
        for (int i = 0; i < perButton; ++i)
            if (engine::RectTransform* spark =
                    purchaseSparks[static_cast<std::size_t>(sparkSlot_ * perButton + i)].Get())
                spark->GetSceneObject().SetActive(false);
    }
    sparkSlot_ = slot;
    sparkStart_ = engine::Time::realtimeSinceStartup();
    // Puts the sparks at their starting place now instead of waiting for the next Update.
    UpdateSparks();
}

// Each spark's place, size and opacity are worked out from the time since the burst began, not
// added up per frame, so the frame rate does not alter the path. A slot of -1 means no burst is
// running.
void GamePanel::UpdateSparks() {
    if (sparkSlot_ < 0) return;
    const int perButton = static_cast<int>(purchaseSparks.size()) / 3;
    const float t = static_cast<float>((engine::Time::realtimeSinceStartup() - sparkStart_) / kSparkSeconds);
    // A list emptied during a burst also ends it; the loop then runs zero times, so nothing is
    // divided by perButton when it is 0.
    const bool over = t >= 1.0f || perButton == 0;
    for (int i = 0; i < perButton; ++i) {
        engine::RectTransform* spark =
            purchaseSparks[static_cast<std::size_t>(sparkSlot_ * perButton + i)].Get();
        if (!spark) continue;
        engine::SceneObject& object = spark->GetSceneObject();
        if (over) {
            object.SetActive(false);
            continue;
        }
        if (!object.activeSelf()) object.SetActive(true);
        // Evenly round, each a little further or nearer than its neighbour; fast out, then slowing.
        const float angle = 6.2831853f * (static_cast<float>(i) + 0.3f * static_cast<float>(i % 3)) /
                            static_cast<float>(perButton);
        // (i * 7) % 5 runs through 0, 2, 4, 1, 3, so neighbours reach 142.5, 166.25, 190, about
        // 154 and about 178.
        const float reach = kSparkReach * (0.75f + 0.25f * static_cast<float>((i * 7) % 5) / 4.0f);
        // A cubic ease-out: halfway through the time, at t = 0.5, a spark has already covered
        // 0.875 of its way.
        const float out = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        spark->anchoredPosition = glm::vec2(std::cos(angle), std::sin(angle)) * reach * out;
        // Shrinks from full size to 0.4 at the end. The opacity below holds at 1 for the first
        // half and then falls evenly, to 0.5 at t = 0.75.
        const float scale = 1.0f - 0.6f * t;
        spark->GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
        if (engine::Image* image = object.GetComponent<engine::Image>())
            image->color.a = t < 0.5f ? 1.0f : 2.0f * (1.0f - t);
    }
    // Cleared only after the loop, which still needs the slot to find the sparks it hides.
    if (over) sparkSlot_ = -1;
}

void GamePanel::UpdateBoostFeedback() {
    if (engine::Text* toast = boostToastText.Get())
        if (engine::SceneObject* box = toast->GetSceneObject().parentObject();
            box && box->activeSelf() && engine::Time::realtimeSinceStartup() >= toastUntil_)
            box->SetActive(false);
    if (engine::Text* timer = boostTimerText.Get()) {
        engine::SceneObject* badge = timer->GetSceneObject().parentObject();
        // boostUntil_ starts at 0, so the badge stays hidden until a timed boost has been picked.
        const float left = boostUntil_ - engine::Time::time();
        const bool lasting = left > 0.0f;
        if (badge && badge->activeSelf() != lasting) badge->SetActive(lasting);
        // Rounding up keeps the caption from reading "0s" while the boost still runs: 9.2 seconds
        // left show as 10 and 0.1 as 1.
        if (lasting)
            timer->SetText(fmt::format("x{} {}s", buffIncomeMultiplier, static_cast<int>(std::ceil(left))));
    }
}

void GamePanel::IncreaseMoney(int money) {
    if (levelIsFinish) return;
    moneyCount = SaturatingAdd(moneyCount, money);
    // Counted apart from the purse, so buying an upgrade does not lower what the level has earned.
    levelEarnings_ = SaturatingAdd(levelEarnings_, money);
    ShowMoney();
    // Must follow the change of the purse, because each button's look compares its price with
    // moneyCount.
    CheckAllButtons();
    Preferences::SetInt(moneyString, moneyCount);
}

// The slot comes by value, yet its references still write to the panel. With a purse of 350, a
// price of 100 and a factor of 2, the purse falls to 250 and the price rises to 200, still
// buyable; the next purchase leaves 50 against a price of 400, and the button greys.
bool GamePanel::Purchase(UpgradeSlot slot, bool checkAllFirst) {
    if (levelIsFinish) return false;
    // The old price is paid before it is raised below. The fake count then keeps the uncut
    // product, while the price takes the whole number.
    moneyCount = SaturatingSub(moneyCount, slot.price);
    ShowMoney();
    slot.fakeCount = slot.crossCount * static_cast<float>(slot.price);
    slot.price = TruncatedPrice(slot.fakeCount);
    ShowPrice(slot, slot.price);
    Preferences::SetInt(slot.priceKey, slot.price);
    // The flag decides only whether all the buttons are refreshed before or after this one is
    // greyed; the final looks are the same. Either way it happens after the new purse and price
    // are set, and it puts the limit caption back over the price just shown.
    if (checkAllFirst) CheckAllButtons();
    if (moneyCount < slot.price) ShowLook(slot, false);
    if (!checkAllFirst) CheckAllButtons();
    Preferences::SetInt(moneyString, moneyCount);
    return true;
}

void GamePanel::UgradeOne() {
    // A refused purchase stops here, so neither the feedback nor the turret's effect happens
    // without payment.
    if (!Purchase(SlotOne(), false)) return;
    Pop(upgradeOneButton);
    BurstSparks(0);
    ShowUpgradeLevels();
    if (IGamePanelTurret* turret = Turret()) turret->UpgradeOne();
}

void GamePanel::UpgradeTwo() {
    if (!Purchase(SlotTwo(), false)) return;
    Pop(upgradeTwoButton);
    BurstSparks(1);
    // The level is derived from the price, so it is shown only after Purchase has raised that
    // price.
    ShowUpgradeLevels();
    if (IGamePanelTurret* turret = Turret()) turret->UpgradeTwo();
}

void GamePanel::UpgradeThree() {
    if (!Purchase(SlotThree(), true)) return;
    Pop(upgradeThreeButton);
    BurstSparks(2);
    ShowUpgradeLevels();
    if (IGamePanelTurret* turret = Turret()) turret->UpgradeThree();
}

// An upgrade at its limit is greyed however full the purse is. A button that is merely too dear
// keeps its price caption.
void GamePanel::CheckSlot(const UpgradeSlot& slot, bool maxCaption) {
    if (moneyCount < slot.price || slot.done) {
        ShowLook(slot, false);
        if (maxCaption && slot.done) SetText(slot.caption, MaxLevelCaption);
    } else {
        ShowLook(slot, true);
    }
}

void GamePanel::CheckAllButtons() {
    CheckSlot(SlotOne(), true);
    CheckSlot(SlotTwo(), true);
    CheckSlot(SlotThree(), false);  // upgrade three has no limit caption
}

// This check only ever disables: an affordable button is left as it is, and turning one back on is
// up to CheckAllButtons.
void GamePanel::CheckSlotPrice(const UpgradeSlot& slot) {
    if (moneyCount >= slot.price) return;
    ShowLook(slot, false);
    ShowPrice(slot, Preferences::GetInt(slot.priceKey, 0));
}

void GamePanel::CheckUgradeOneButton() {
    CheckSlotPrice(SlotOne());
    // Comes second because the check before it may write a price into the same caption.
    if (upgradeOneIsDone) UpgradeOneIsMax();
}

void GamePanel::CheckUgradeTwoButton() {
    CheckSlotPrice(SlotTwo());
    if (upgradeTwoIsDone) UpgradeTwoIsMax();
}

void GamePanel::CheckUgradeThreeButton() {
    CheckSlotPrice(SlotThree());
}

void GamePanel::UpgradeOneIsMax() {
    SetText(textUpgradeOne, MaxLevelCaption);
}

void GamePanel::UpgradeTwoIsMax() {
    SetText(textUpgradeTwo, MaxLevelCaption);
}

// Valid stored prices are kept despite the name; only missing, zero or damaged ones are replaced.
// The purse gets just the validity check, since 0 is a proper amount for it.
void GamePanel::ResetPreferences() {
    const std::pair<const char*, int> firstPrices[] = {{upgradeOneString, upgradeStartOneCount},
                                                       {upgradeTwoString, upgradeStartTwoCount},
                                                       {upgradeThreeString, upgradeStartThreeCount}};
    for (const auto& [key, price] : firstPrices) {
        KeepStoredAmountValid(key, price);
        // An absent key and a stored 0 both read as 0 here, so either one gets the first price.
        if (Preferences::GetInt(key, 0) == 0) Preferences::SetInt(key, price);
    }
    KeepStoredAmountValid(moneyString, 0);
}

void GamePanel::LevelStart() {
    levelEarnings_ = 0;
    if (!TutorialDone()) {
        SetActive(tutorialObject, true);
        StartTutorialRoutines();
    }
    // The buttons all start with the enabled sprite; CheckAllButtons below greys those that cannot
    // be bought, once purse and prices are known.
    for (const UpgradeSlot& slot : {SlotOne(), SlotTwo(), SlotThree()})
        SetSprite(slot.button, slot.enabledSprite);
    // Has to run before the purse and prices are read below, so that those reads find repaired and
    // filled-in values.
    ResetPreferences();
    SetActive(buffObject, false);
    moneyCount = Preferences::GetInt(moneyString, 0);
    ShowMoney();
    for (UpgradeSlot slot : {SlotOne(), SlotTwo(), SlotThree()}) {
        // The loop variable is a copy, but its price is a reference, so this loads the panel's own
        // price field.
        slot.price = Preferences::GetInt(slot.priceKey, 0);
        ShowPrice(slot, slot.price);
    }
    levelIsFinish = false;
    // Needs the purse and all three prices loaded. It also replaces the price captions of upgrades
    // one and two with the limit caption when they are done.
    CheckAllButtons();
    ShowUpgradeLevels();
}

void GamePanel::SetUpgradePricing(int upgrade, int firstPrice, float factor) {
    int* start[] = {&upgradeStartOneCount, &upgradeStartTwoCount, &upgradeStartThreeCount};
    float* cross[] = {&upgradeOneCrossCount, &upgradeTwoCrossCount, &upgradeThreeCrossCount};
    // Checked before the number is used as an index. A factor that is infinite or NaN is refused
    // as well, and nothing changes.
    if (upgrade < 0 || upgrade > 2 || !std::isfinite(factor)) return;
    const auto index = static_cast<std::size_t>(upgrade);
    const UpgradeSlot slot = upgrade == 0 ? SlotOne() : upgrade == 1 ? SlotTwo() : SlotThree();
    // The level must be read while the old first price and factor are still in place, because it
    // is worked out from them.
    const int level = UpgradeLevel(slot.price, *start[index], *cross[index]);
    *start[index] = firstPrice;
    *cross[index] = factor;
    // The purchases made so far, priced again as Purchase prices them.
    int price = firstPrice;
    // Repeats the cut after every step, as real purchases do. A price of 400 from 100 with a
    // factor of 2 is level 3; with a new first price of 50 and a factor of 3 it becomes 50, 150,
    // 450. Level 1 runs no step, and a price at the top of the range ends the loop early.
    for (int i = 1; i < level && price < std::numeric_limits<int>::max(); ++i)
        price = TruncatedPrice(factor * static_cast<float>(price));
    // The slot is const, but its price is a reference, so this still sets the panel's field.
    slot.price = price;
    Preferences::SetInt(slot.priceKey, price);
    if (!slot.done) ShowPrice(slot, price);
    CheckAllButtons();
    ShowUpgradeLevels();
}

void GamePanel::ClearPreferences() {
    // Set before the wipe, so that money arriving while the level ends is ignored and the old
    // purse is not written back to the emptied store.
    levelIsFinish = true;
    Preferences::DeleteAll();
    Game::Scripts::LevelManagement::LevelManager* levels =
        Game::Scripts::LevelManagement::LevelManager::Instance();
    levels->SuccessCurrentLevel();
    levels->ForgetStoredWin();
}

void GamePanel::ResetProgress() {
    levelIsFinish = true;  // nothing is earned or bought until the new level starts
    // The purse and price fields keep their old values until LevelStart reads the store again; the
    // flag set above keeps IncreaseMoney and Purchase from storing them before that.
    Preferences::DeleteAll();
    Preferences::Save();
}

// ---- Buffs -------------------------------------------------------------------------------

void GamePanel::BuffOpener(bool isOpen) {
    IGamePanelTurret* turret = Turret();
    if (isOpen) {
        SetText(incomeMultiplierText, fmt::format("x{}", buffIncomeMultiplier));
        SetText(infinitySpeedText, fmt::format("x{}", buffInfinityBallSpeed));
        SetActive(buffObject, true);
        if (turret) turret->SetStopped(true);
        engine::Time::SetTimeScale(0.0f);
    } else {
        // Closing does not restore the time scale that opening set to 0; PickBuff and OnDisable
        // each do that themselves. A new caller that closes the chooser must do so too.
        if (turret) turret->SetStopped(false);
        SetActive(buffObject, false);
    }
}

void GamePanel::PickBuff(engine::Ref<ZarvoGame::EventBroadcastSystem::Events::GameEvent>& channel) {
    // The event goes out while the turret is still stopped and time stands at 0. A channel that is
    // not set skips only the event; the game still resumes and the chooser closes.
    if (auto* event = channel.Get()) event->Raise();
    engine::Time::SetTimeScale(1.0f);
    BuffOpener(false);
}

void GamePanel::BuffOne() {
    PickBuff(BuffOneEvent);
    // Follows the pick, when game time is already running again, so the countdown starts with its
    // full length.
    ShowBoost(fmt::format("MORE COINS x{}", buffIncomeMultiplier), static_cast<float>(buffIncomeTime));
}
void GamePanel::BuffTwo() {
    PickBuff(BuffTwoEvent);
    ShowBoost("+1 SHOOTER", 0.0f);
}
void GamePanel::BuffThree() {
    PickBuff(BuffThreeEvent);
    ShowBoost(fmt::format("FAST BALLS x{}", buffInfinityBallSpeed), 0.0f);
}

void GamePanel::OnBuffTwoIsTriggered() {
    // Calls the turret directly rather than through Purchase, so the purse, the price and the
    // level shown under the button stay as they were.
    if (IGamePanelTurret* turret = Turret()) turret->UpgradeTwo();
}

// ---- Presentation ------------------------------------------------------------------------

void GamePanel::UpdateLevelIndex(const std::string& displayingLevelText, int displayingLevelIndex) {
    SetText(levelIndexText, displayingLevelText);
    if (LevelProgressBar* bar = levelProgressBar.Get()) bar->UpdateLevelIndex(displayingLevelIndex);
}

void GamePanel::UpdateProgressBar(float newProgress) {
    // Passes the value straight on, whereas Update eases the bar towards the turret's share
    // whenever the turret reports one.
    if (LevelProgressBar* bar = levelProgressBar.Get()) bar->UpdateProgressBar(newProgress);
}

void GamePanel::DisplaySettingsButton(bool display) {
    if (engine::Button* b = settingsButton.Get()) b->GetSceneObject().SetActive(display);
}

void GamePanel::SettingsButtonTapped() {
    if (IGamePanel* l = listener.Get()) l->GamePanelSettingsButtonTapped(*this);
    // Played whether or not a listener is set.
    ZarvoGame::Managers::FeedbackManager::Instance()->PlaySound();
}

void GamePanel::EditorButtonTapped() {
    if (IGamePanel* l = listener.Get()) l->GamePanelEditorButtonTapped(*this);
}

void GamePanel::UpdateCollectibleBar() {
    const float amount =
        Game::Scripts::Play::Collectibles::CollectibleManager::Instance()->GetCollectibleType1Amount();
    SetText(collectibleBarText, AmountText(amount));
}

std::string GamePanel::AmountText(float amount) {
    using namespace ZarvoGame::Utilities::Extensions;
    // The invariant provider keeps the decimal point the same whatever the device's language.
    return ValueFormatter::Format(amount, "G7", FormatProvider::Invariant());
}

void GamePanel::CheckSpecificDevice(const std::vector<std::string>& deviceUniqueIds) {
    engine::SceneObject* marker = deviceTest.Get();
    if (!marker) return;
    const std::string id = engine::DeviceInfo::UniqueIdentifier();
    // Set in both directions, so a marker that starts out visible is hidden on a device that is
    // not listed, and an empty list hides it everywhere.
    marker->SetActive(std::find(deviceUniqueIds.begin(), deviceUniqueIds.end(), id) != deviceUniqueIds.end());
}

// ---- Tutorial ----------------------------------------------------------------------------

void GamePanel::PlaceTutorial() {
    engine::RectTransform* overlay = tutorialObjectRect.Get();
    // Without an overlay the turret is not looked up, so the one test below covers both missing.
    // When the turret gives no screen position, the overlay stays where it last was.
    IGamePanelTurret* turret = overlay ? Turret() : nullptr;
    if (!turret) return;
    if (const std::optional<glm::vec2> screen = turret->ScreenPosition()) overlay->SetScreenPosition(*screen);
}

void GamePanel::StartTutorialRoutines() {
    // A hidden panel starts them when it is shown again (OnEnable).
    if (!GetSceneObject().activeInHierarchy()) return;
    // Levels can start again while an earlier set still runs; two sets would fight over the same
    // sprites and scales.
    StopTutorialRoutines();
    tutorialRoutines_.push_back(StartRoutine(ColorChange()));
    tutorialRoutines_.push_back(StartRoutine(LoopZoomInOut()));
    tutorialRoutines_.push_back(StartRoutine(LoopTextZoomInOut()));
}

void GamePanel::StopTutorialRoutines() {
    for (engine::RoutineId id : tutorialRoutines_)
        if (!id.IsNull()) StopRoutine(id);
    tutorialRoutines_.clear();
}

engine::Routine GamePanel::ColorChange() {
    // Leaving here matters beyond the warning: with no markers the endless loop below would never
    // reach a wait and would hang the game.
    if (listOfClickImages.empty()) {
        engine::Log::Warning(
            "GamePanel: no tap markers in listOfClickImages; the tutorial markers stay unlit");
        co_return;
    }
    // A run stopped while a marker was lit (the panel was hidden) leaves it lit; start from idle.
    for (const engine::Ref<engine::Image>& marker : listOfClickImages)
        if (engine::Image* image = marker.Get()) image->sprite = whiteClick;
    while (true) {
        for (std::size_t i = 0; i < listOfClickImages.size(); ++i) {
            if (engine::Image* marker = listOfClickImages[i].Get()) marker->sprite = greenClick;
            // The list or the marker may change during the wait, so the index is tested again and
            // the marker fetched anew before it is set back to idle. With three markers and 0.5
            // seconds, one round takes 1.5 seconds.
            co_await engine::WaitForSeconds{colorBetweenChangeTime};
            if (i >= listOfClickImages.size()) break;
            if (engine::Image* marker = listOfClickImages[i].Get()) marker->sprite = whiteClick;
        }
        // Covers a list emptied during the wait, which would otherwise leave the outer loop
        // spinning without pause.
        if (listOfClickImages.empty()) co_return;
    }
}

engine::Routine GamePanel::LoopZoomInOut() {
    while (engine::Transform* hand = handTransform.Get()) {
        // The setting is the time of a whole pulse: 1 second means 0.5 up and 0.5 down. It is read
        // every round, so a change takes effect with the next pulse.
        const float half = zoomInZoomOutHand * 0.5f;
        engine::Tweens::Scale(hand, kHandScaleUp, half);
        co_await engine::WaitForSeconds{half};
        // The hand may be gone after the wait, so the pointer is fetched again rather than reused.
        if (!(hand = handTransform.Get())) co_return;
        engine::Tweens::Scale(hand, kHandScaleDown, half);
        co_await engine::WaitForSeconds{half};
    }
}

engine::Routine GamePanel::LoopTextZoomInOut() {
    // A pulse time of 0 turns the effect off on purpose, so it ends without a warning; only a
    // wanted pulse with no markers is reported.
    if (zoomInZoomOutText != 0.0f && listOfClickImages.empty()) {
        engine::Log::Warning(
            "GamePanel: no tap markers in listOfClickImages; the tutorial markers do not pulse");
        co_return;
    }
    // Both conditions are tested again each round, since a time of 0 or an empty list would leave
    // nothing to wait for. Markers pulse one after another, each taking the full time.
    while (zoomInZoomOutText != 0.0f && !listOfClickImages.empty()) {
        for (std::size_t i = 0; i < listOfClickImages.size(); ++i) {
            const float half = zoomInZoomOutText * 0.5f;
            if (engine::Image* marker = listOfClickImages[i].Get())
                engine::Tweens::Scale(&marker->GetTransform(), kMarkerScaleUp, half);
            co_await engine::WaitForSeconds{half};
            if (i >= listOfClickImages.size()) break;
            if (engine::Image* marker = listOfClickImages[i].Get())
                engine::Tweens::Scale(&marker->GetTransform(), kMarkerScaleRest, half);
            co_await engine::WaitForSeconds{half};
        }
    }
}

// Asked for at each use instead of being kept, because the panel outlives the level that owns the
// turret. The result can be null, so callers test it.
IGamePanelTurret* GamePanel::Turret() {
    return IGamePanelTurret::Loaded();
}

}  // namespace Game::Scripts::UI
