// The purse, the three upgrade buttons and their prices.

#include "hud/HudFixture.h"
#include "support/LogCapture.h"

#include <fmt/format.h>

#include <climits>
#include <string>
#include <variant>
#include <vector>

namespace engine::testing {
namespace {

using GamePanelEconomyTest = HudFixture;

// Builds the caption expected for a price, a dollar sign and plain digits without separators, so
// 9000 becomes "$9000".
std::string Dollars(int price) {
    return fmt::format("${}", price);
}

/// What one upgrade is made of on the panel, so one test runs for all three.
struct UpgradeFields {
    const char* name;
    // The lambdas stored here capture nothing, so they convert to a plain function pointer and
    // take the panel as an argument.
    void (*buy)(GamePanel&);
    // Pointers to members, applied as panel->*(u->start). This one is the price LevelStart falls
    // back on when none is stored; the next is the current price.
    int GamePanel::*start;
    int GamePanel::*price;
    // The factor by which a purchase multiplies the price. The next field holds the product as a
    // float, before it is cut to a whole number.
    float GamePanel::*crossCount;
    float GamePanel::*fakeCount;
    Ref<Button> GamePanel::*button;
    Ref<Text> GamePanel::*caption;
    // The preference key that holds the price between level starts.
    const char* key;
    const char* look;  // sprite names are look + "-on" / "-off"
};

// The three descriptors are also compared by address to tell upgrades apart, so tests should point
// at these objects and not at copies.
const UpgradeFields kOne{"one",
                         [](GamePanel& p) { p.UgradeOne(); },
                         &GamePanel::upgradeStartOneCount,
                         &GamePanel::upgradeOneCount,
                         &GamePanel::upgradeOneCrossCount,
                         &GamePanel::fakeCountUpgradeOne,
                         &GamePanel::upgradeOneButton,
                         &GamePanel::textUpgradeOne,
                         "UpgradoOne",
                         "UpgradeOne"};
const UpgradeFields kTwo{"two",
                         [](GamePanel& p) { p.UpgradeTwo(); },
                         &GamePanel::upgradeStartTwoCount,
                         &GamePanel::upgradeTwoCount,
                         &GamePanel::upgradeTwoCrossCount,
                         &GamePanel::fakeCountUpgradeTwo,
                         &GamePanel::upgradeTwoButton,
                         &GamePanel::textUpgradeTwo,
                         "UpgradoTwo",
                         "UpgradeTwo"};
const UpgradeFields kThree{"three",
                           [](GamePanel& p) { p.UpgradeThree(); },
                           &GamePanel::upgradeStartThreeCount,
                           &GamePanel::upgradeThreeCount,
                           &GamePanel::upgradeThreeCrossCount,
                           &GamePanel::fakeCountUpgradeThree,
                           &GamePanel::upgradeThreeButton,
                           &GamePanel::textUpgradeThree,
                           "UpgradoThree",
                           "UpgradeThree"};

// With nothing stored, the start prices are written to the preferences. The purse is 0, below
// every price, so all three buttons carry the off sprite.
TEST_F(GamePanelEconomyTest, FirstLevelStartStoresTheFirstPricesAndNothingIsBuyable) {
    panel->LevelStart();

    EXPECT_EQ(Preferences::GetInt("UpgradoOne"), 100);
    EXPECT_EQ(Preferences::GetInt("UpgradoTwo"), 1000);
    EXPECT_EQ(Preferences::GetInt("UpgradoThree"), 1000);
    EXPECT_EQ(panel->moneyCount, 0);
    EXPECT_EQ(panel->textMoney->text(), "0");
    EXPECT_FALSE(panel->buffObject->activeSelf());
    for (const UpgradeFields* u : {&kOne, &kTwo, &kThree}) {
        SCOPED_TRACE(u->name);
        EXPECT_EQ((panel->*(u->caption))->text(), Dollars(panel->*(u->price)));
        EXPECT_FALSE(Interactable(panel->*(u->button)));
        EXPECT_EQ(Sprite(panel->*(u->button)), std::string(u->look) + "-off");
    }
}

TEST_F(GamePanelEconomyTest, LevelStartKeepsStoredPricesAndPurse) {
    Preferences::SetInt("UpgradoOne", 400);
    Preferences::SetInt("UpgradoTwo", 3000);
    Preferences::SetInt("UpgradoThree", 9000);
    Preferences::SetInt("MoneyCount", 3500);
    // Set beforehand to show that LevelStart clears it; while it is true, earning and buying are
    // ignored.
    panel->levelIsFinish = true;

    panel->LevelStart();

    EXPECT_EQ(panel->upgradeOneCount, 400);
    EXPECT_EQ(panel->upgradeTwoCount, 3000);
    EXPECT_EQ(panel->upgradeThreeCount, 9000);
    EXPECT_EQ(panel->textUpgradeThree->text(), "$9000");
    EXPECT_EQ(panel->textMoney->text(), "3500");
    EXPECT_FALSE(panel->levelIsFinish);
    EXPECT_TRUE(Interactable(panel->upgradeOneButton));
    EXPECT_EQ(Sprite(panel->upgradeOneButton), "UpgradeOne-on");
    EXPECT_TRUE(Interactable(panel->upgradeTwoButton));
    EXPECT_FALSE(Interactable(panel->upgradeThreeButton)) << "3500 does not cover 9000";
    EXPECT_EQ(Sprite(panel->upgradeThreeButton), "UpgradeThree-off");
}

TEST_F(GamePanelEconomyTest, EarningUpdatesPurseButtonsAndStoreAtOnce) {
    panel->LevelStart();

    // 150 covers the 100 of upgrade one but not the 1000 of upgrade two, so only the first button
    // changes.
    panel->IncreaseMoney(150);
    EXPECT_EQ(panel->textMoney->text(), "150");
    EXPECT_EQ(Preferences::GetInt("MoneyCount"), 150);
    EXPECT_TRUE(Interactable(panel->upgradeOneButton));
    EXPECT_EQ(Sprite(panel->upgradeOneButton), "UpgradeOne-on");
    EXPECT_FALSE(Interactable(panel->upgradeTwoButton));

    // Brings the purse to exactly 1000, which shows that a price equal to the purse counts as
    // affordable. Each button is judged alone: two and three both open although the purse pays for
    // only one of them.
    panel->IncreaseMoney(850);
    EXPECT_EQ(panel->moneyCount, 1000);
    EXPECT_EQ(Preferences::GetInt("MoneyCount"), 1000);
    EXPECT_TRUE(Interactable(panel->upgradeTwoButton));
    EXPECT_TRUE(Interactable(panel->upgradeThreeButton));
    EXPECT_EQ(Sprite(panel->upgradeThreeButton), "UpgradeThree-on");
}

struct PriceCase {
    const UpgradeFields* upgrade;
    // The price before the first purchase; the list below holds the prices that follow it, not
    // this one.
    int start;
    float factor;
    std::vector<int> prices;  // after each purchase
};

// Each price is computed from the previous truncated one, so fractions do not carry over: 25 gives
// 37.5 and is cut to 37, 37 gives 55.5 and is cut to 55, and 55 gives 82.5 and is cut to 82.
TEST_F(GamePanelEconomyTest, EachPurchaseMultipliesThePriceAndTruncates) {
    const PriceCase cases[] = {
        {&kOne, 100, 2.0f, {200, 400, 800}},
        {&kTwo, 1000, 3.0f, {3000, 9000}},
        {&kThree, 1000, 3.0f, {3000, 9000, 27000}},
        {&kOne, 25, 1.5f, {37, 55, 82}},  // 37.5, 55.5, 82.5 cut to whole numbers
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(std::string(c.upgrade->name) + " from " + std::to_string(c.start));
        // Without this, LevelStart would keep the price and purse stored by the previous case
        // instead of using the start price set below and an empty purse.
        Preferences::DeleteAll();
        panel->*(c.upgrade->start) = c.start;
        panel->*(c.upgrade->crossCount) = c.factor;
        panel->LevelStart();
        const int purse = 1'000'000;
        panel->IncreaseMoney(purse);

        // Sums what was charged, which is the price before each purchase raises it. For upgrade
        // one from 100 that is 100 + 200 + 400 = 700, leaving 999300.
        int paid = 0;
        int price = c.start;
        for (int expected : c.prices) {
            c.upgrade->buy(*panel);
            paid += price;
            // Must come before price moves on, because the float count is the factor times the
            // price just paid, such as 1.5 * 25 = 37.5.
            EXPECT_FLOAT_EQ(panel->*(c.upgrade->fakeCount), c.factor * static_cast<float>(price));
            price = expected;
            EXPECT_EQ(panel->*(c.upgrade->price), expected);
            EXPECT_EQ((panel->*(c.upgrade->caption))->text(), Dollars(expected));
            EXPECT_EQ(Preferences::GetInt(c.upgrade->key), expected);
        }
        EXPECT_EQ(panel->moneyCount, purse - paid);
        EXPECT_EQ(panel->textMoney->text(), std::to_string(purse - paid));
        EXPECT_EQ(Preferences::GetInt("MoneyCount"), purse - paid);
    }
}

// 250 less 100 leaves 150, while the price has doubled to 200, so the button closes. Another 50
// reaches 200 exactly and opens it again.
TEST_F(GamePanelEconomyTest, APurchaseThatLeavesTooLittleDisablesItsButton) {
    panel->LevelStart();
    panel->IncreaseMoney(250);
    panel->UgradeOne();

    EXPECT_EQ(panel->moneyCount, 150);
    EXPECT_EQ(panel->upgradeOneCount, 200);
    EXPECT_FALSE(Interactable(panel->upgradeOneButton));
    EXPECT_EQ(Sprite(panel->upgradeOneButton), "UpgradeOne-off");
    panel->IncreaseMoney(50);
    EXPECT_TRUE(Interactable(panel->upgradeOneButton)) << "200 covers the new price";
}

TEST_F(GamePanelEconomyTest, AFinishingLevelIgnoresEarningAndPurchases) {
    panel->LevelStart();
    // Enough for all three purchases, 100 + 1000 + 1000, so only the finish flag can be what stops
    // them.
    panel->IncreaseMoney(5000);
    panel->levelIsFinish = true;

    panel->IncreaseMoney(100);
    panel->UgradeOne();
    panel->UpgradeTwo();
    panel->UpgradeThree();

    EXPECT_EQ(panel->moneyCount, 5000);
    EXPECT_EQ(Preferences::GetInt("MoneyCount"), 5000);
    EXPECT_EQ(panel->textMoney->text(), "5000");
    EXPECT_EQ(Preferences::GetInt("UpgradoOne"), 100);
    EXPECT_EQ(Preferences::GetInt("UpgradoTwo"), 1000);
    EXPECT_EQ(Preferences::GetInt("UpgradoThree"), 1000);
    EXPECT_EQ(panel->textUpgradeOne->text(), "$100");
}

struct DoneCase {
    // Selects the flag that marks this upgrade as finished, so one loop can cover all three.
    bool GamePanel::*done;
    const UpgradeFields* upgrade;
    const char* caption;  // of the finished upgrade after the check
};

TEST_F(GamePanelEconomyTest, AFinishedUpgradeStaysDisabledWhateverThePurse) {
    const DoneCase cases[] = {
        {&GamePanel::upgradeOneIsDone, &kOne, "MAX LEVEL"},
        {&GamePanel::upgradeTwoIsDone, &kTwo, "MAX LEVEL"},
        {&GamePanel::upgradeThreeIsdone, &kThree, "$1000"},  // no limit caption for three
    };
    for (const DoneCase& c : cases) {
        SCOPED_TRACE(c.upgrade->name);
        Preferences::DeleteAll();
        // The same panel serves every case, so the flag set by the previous case has to be cleared
        // by hand.
        panel->upgradeOneIsDone = panel->upgradeTwoIsDone = panel->upgradeThreeIsdone = false;
        panel->LevelStart();
        // Covers every price, so a button that is off afterwards is off because of its flag and
        // not for lack of money.
        panel->IncreaseMoney(100'000);
        panel->*(c.done) = true;

        // The flag was set after the last refresh by IncreaseMoney, so the buttons are checked
        // again explicitly.
        panel->CheckAllButtons();

        for (const UpgradeFields* u : {&kOne, &kTwo, &kThree}) {
            // Compares addresses: exactly one of the three descriptors is the case's own, and the
            // other two buttons must stay on.
            const bool finished = u == c.upgrade;
            EXPECT_EQ(Interactable(panel->*(u->button)), !finished) << u->name;
            EXPECT_EQ(Sprite(panel->*(u->button)), std::string(u->look) + (finished ? "-off" : "-on"))
                << u->name;
        }
        EXPECT_EQ((panel->*(c.upgrade->caption))->text(), c.caption);
    }
}

TEST_F(GamePanelEconomyTest, SingleButtonChecksRereadThePriceAndShowTheLimit) {
    panel->LevelStart();
    // Placeholder captions, so a check that leaves the text untouched is noticed.
    panel->textUpgradeOne->SetText("stale");
    panel->textUpgradeThree->SetText("stale");
    // Changes only the store, not the panel's field, so the caption can show $3000 only if the
    // check reads the preference again.
    Preferences::SetInt("UpgradoThree", 3000);

    panel->CheckUgradeOneButton();
    panel->CheckUgradeThreeButton();
    EXPECT_EQ(panel->textUpgradeOne->text(), "$100");
    EXPECT_EQ(panel->textUpgradeThree->text(), "$3000") << "the caption follows the stored price";
    EXPECT_FALSE(Interactable(panel->upgradeThreeButton));

    // Money comes before the flags, because earning refreshes the buttons too. Set in this order,
    // the flags are first seen by the single checks below.
    panel->IncreaseMoney(100'000);
    panel->upgradeTwoIsDone = true;
    panel->upgradeThreeIsdone = true;
    panel->CheckUgradeTwoButton();
    panel->CheckUgradeThreeButton();
    EXPECT_EQ(panel->textUpgradeTwo->text(), "MAX LEVEL") << "the limit shows even when affordable";
    EXPECT_EQ(panel->textUpgradeThree->text(), "$3000") << "upgrade three has no limit caption";
}

// A price or purse that would pass INT_MAX is held there instead of wrapping negative. Tripling
// 1,000,000,000 gives 3,000,000,000, which is above 2,147,483,647.
TEST_F(GamePanelEconomyTest, PricesAndPurseStopAtTheTopOfTheIntegerRange) {
    Preferences::SetInt("UpgradoThree", 1'000'000'000);
    panel->LevelStart();
    panel->IncreaseMoney(INT_MAX);
    panel->IncreaseMoney(1);
    EXPECT_EQ(panel->moneyCount, INT_MAX) << "earning past the range keeps the purse full";

    panel->UpgradeThree();
    EXPECT_EQ(panel->upgradeThreeCount, INT_MAX) << "3e9 does not fit";
    EXPECT_EQ(panel->textUpgradeThree->text(), "$2147483647");
    EXPECT_EQ(Preferences::GetInt("UpgradoThree"), INT_MAX);
    // The charge is the old price of 1,000,000,000, not the capped new one.
    EXPECT_EQ(panel->moneyCount, INT_MAX - 1'000'000'000);

    // The purse holds 1,147,483,647 here, so this fills it to the cap again, exactly enough for a
    // price of INT_MAX.
    panel->IncreaseMoney(INT_MAX);
    panel->UpgradeThree();
    EXPECT_EQ(panel->upgradeThreeCount, INT_MAX) << "and it stays there";
}

// Twelve purchases take the cooldown from 1.5 to 0.3, on average 0.1 each. The price doubles from
// 100, so they cost 100 * 4095 = 409500 together and the purse never runs short.
TEST_F(GamePanelEconomyTest, TwelveCooldownPurchasesReachTheLimit) {
    ZarvoGame::PlayerController* turret = AddTurret();
    turret->shootCooldown = 1.5f;
    panel->LevelStart();
    panel->IncreaseMoney(INT_MAX);

    for (int i = 0; i < 11; ++i) panel->UgradeOne();
    // Checked one purchase early, so a limit reached too soon fails as well as one reached too
    // late.
    EXPECT_FALSE(panel->upgradeOneIsDone);
    EXPECT_TRUE(Interactable(panel->upgradeOneButton));
    panel->UgradeOne();

    EXPECT_FLOAT_EQ(turret->shootCooldown, 0.3f);
    EXPECT_TRUE(panel->upgradeOneIsDone);
    EXPECT_EQ(panel->textUpgradeOne->text(), "MAX LEVEL");
    EXPECT_FALSE(Interactable(panel->upgradeOneButton));
    panel->IncreaseMoney(1000);
    EXPECT_FALSE(Interactable(panel->upgradeOneButton)) << "more money does not reopen it";
    EXPECT_EQ(panel->textUpgradeOne->text(), "MAX LEVEL");
}

TEST_F(GamePanelEconomyTest, BuyingTheLastClosedShooterShowsTheLimitAtOnce) {
    // Two shooters with one open leave a single purchase before the limit.
    ZarvoGame::PlayerController* turret = AddTurret(2, 1);
    panel->LevelStart();
    panel->IncreaseMoney(10'000);

    panel->UpgradeTwo();

    EXPECT_EQ(turret->openShooterCount, 2);
    // The stored value is the number of open shooters, not the number of purchases, which is one
    // here.
    EXPECT_EQ(Preferences::GetInt("UpgradeTarret"), 2);
    EXPECT_TRUE(panel->upgradeTwoIsDone);
    EXPECT_EQ(panel->textUpgradeTwo->text(), "MAX LEVEL");
    EXPECT_FALSE(Interactable(panel->upgradeTwoButton));
}

TEST_F(GamePanelEconomyTest, ClearPreferencesWipesEveryKeyAndEndsTheLevel) {
    panel->LevelStart();
    panel->IncreaseMoney(500);
    panel->UgradeOne();
    // Adds keys besides the prices and the purse, so the wipe is shown to reach more than what the
    // steps above stored.
    for (const char* key :
         {"Tutorial", "CurrentLevelIndex", "DisplayingLevel", "UpgradeTarret", "SoundsEnabled"})
        Preferences::SetInt(key, 1);
    Preferences::SetFloat("UpgradeCoolDown", 1.2f);

    panel->ClearPreferences();

    EXPECT_TRUE(Preferences::Entries().empty());
    EXPECT_TRUE(panel->levelIsFinish);
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel()->state, Level::State::Succeed);
    panel->IncreaseMoney(100);
    // Asks for the key itself, because a purse stored as 0 would also mean that something was
    // written after the wipe.
    EXPECT_FALSE(Preferences::HasKey("MoneyCount")) << "nothing is earned after the reset";

    // Starting again lifts the finish flag and goes back to the first price, although the purchase
    // above had raised it to 200.
    panel->LevelStart();
    EXPECT_EQ(panel->moneyCount, 0);
    EXPECT_EQ(panel->upgradeOneCount, 100);
    EXPECT_EQ(Preferences::GetInt("UpgradoOne"), 100);
}

// A stored price or purse outside what the game can hold is set back to the first launch's
// value with one warning naming the key; a negative price would make a purchase pay out.
TEST_F(GamePanelEconomyTest, StoredAmountsOutsideTheirRangeAreSetBackWithOneWarning) {
    const struct {
        const char* key;
        // Holds a number or a text, so the cases cover a value of the wrong type as well as one
        // out of range.
        std::variant<int, std::string> stored;
        int firstLaunch;
    } cases[] = {
        {"UpgradoOne", -300, 100},
        {"UpgradoTwo", INT_MIN, 1000},
        {"UpgradoThree", std::string("cheap"), 1000},
        {"MoneyCount", -5, 0},
        {"MoneyCount", INT_MIN, 0},
        {"MoneyCount", std::string("lots"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Preferences::DeleteAll();
        if (const int* value = std::get_if<int>(&c.stored))
            Preferences::SetInt(c.key, *value);
        else
            Preferences::SetString(c.key, std::get<std::string>(c.stored));
        // Created after the bad value is written, so it collects only what LevelStart and the
        // later calls log.
        LogCapture log;
        panel->LevelStart();
        const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
        // Stops the test on a mismatch, because the next line reads the first entry, which an
        // empty list does not have.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.key), std::string::npos) << warnings[0];
        // The default of -1 tells a missing key from a stored 0, so the corrected purse has to be
        // written back and not just held in the panel.
        EXPECT_EQ(Preferences::GetInt(c.key, -1), c.firstLaunch);
        const int money = panel->moneyCount;
        panel->IncreaseMoney(2000);
        panel->UgradeOne();
        panel->UpgradeTwo();
        panel->UpgradeThree();
        // An upper bound rather than an exact sum, so it holds however many of the three purchases
        // go through. A negative price would push the purse above it.
        EXPECT_LE(panel->moneyCount, money + 2000) << "a purchase never pays";
    }
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// A purchase bursts its own button's sparks out from the middle; they fade and hide within the
// burst, and another button's purchase takes over from a burst still going.
TEST_F(GamePanelEconomyTest, APurchaseBurstsItsButtonsSparksWhichFadeAndHide) {
    // Six sparks make two per button in list order: 0 and 1 for the first, 2 and 3 for the second,
    // 4 and 5 for the third. They start hidden, as they are between bursts.
    for (int i = 0; i < 6; ++i) {
        SceneObject* spark = world.Create("Spark" + std::to_string(i), hud);
        spark->AddComponent<RectTransform>();
        spark->AddComponent<Image>();
        spark->SetActive(false);
        panel->purchaseSparks.emplace_back(spark->GetComponent<RectTransform>());
    }
    // Returns the visibility in list order, so one comparison shows which button's pair is
    // bursting and that the others are hidden.
    auto shown = [&] {
        std::vector<bool> active;
        for (const auto& spark : panel->purchaseSparks)
            active.push_back(spark->GetSceneObject().activeSelf());
        return active;
    };
    panel->LevelStart();
    panel->IncreaseMoney(100'000);
    // A frame after earning alone, to show that money coming in starts no burst.
    world.Step();
    EXPECT_EQ(shown(), std::vector<bool>(6, false));

    panel->UpgradeThree();
    world.Step(3);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false, true, true})) << "the third button's";
    // Bought while the third button's burst is still running. Sparks 4 and 5 must be hidden by the
    // takeover and not left to fade.
    panel->UgradeOne();
    world.Step(6);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false, false, false})) << "the first button's";
    // A copy of the early position, kept so that the later one can be shown to lie farther out.
    const glm::vec2 out = panel->purchaseSparks[0]->anchoredPosition;
    EXPECT_GT(glm::length(out), 20.0f) << "moving out from the middle";
    world.Step(24);
    EXPECT_GT(glm::length(panel->purchaseSparks[0]->anchoredPosition), glm::length(out));
    EXPECT_LT(panel->purchaseSparks[0]->GetComponent<Image>()->color.a, 1.0f) << "fading";
    world.StepSeconds(0.5);
    EXPECT_EQ(shown(), std::vector<bool>(6, false)) << "gone when the burst is over";
}

}  // namespace
}  // namespace engine::testing
