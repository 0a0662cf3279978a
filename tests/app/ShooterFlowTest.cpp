// The brick shooter through its command line, headless, from a fresh data folder or a
// returning player's one.
#include "app/GameRun.h"

#include <gtest/gtest.h>

namespace ringshot::testing {
namespace {

using nlohmann::json;

/// A tap on the field (between the turret and the upgrade buttons) every `every` frames.
std::string Taps(int from, int to, int every) {
    std::string script;
    for (int frame = from; frame <= to; frame += every) script += std::to_string(frame) + " tap 0.5 0.58\n";
    return script;
}

std::string Presses(const std::string& button, int from, int count, int every = 2) {
    std::string script;
    for (int i = 0; i < count; ++i) script += std::to_string(from + i * every) + " press " + button + "\n";
    return script;
}

TEST(ShooterFlow, TheTutorialHoldsEverythingUntilTheFirstTapAndTheFirstLaunchPricesAreStored) {
    GameRun game;
    auto waiting = game.Run("", 600);  // ten seconds: the timer would have fired six volleys
    ASSERT_EQ(waiting.exitCode, 0) << waiting.output;
    EXPECT_FALSE(waiting.state["tutorialDone"].get<bool>());
    EXPECT_EQ(waiting.state["money"], 0);
    EXPECT_EQ(waiting.state["prices"], json({100, 1000, 1000}));
    EXPECT_EQ(waiting.state["upgradeCaptions"], json({"$100", "$1000", "$1000"}));
    EXPECT_FLOAT_EQ(waiting.state["cooldown"].get<float>(), 1.5f);
    EXPECT_EQ(waiting.state["openShooters"], 1);
    EXPECT_EQ(waiting.state["everlastingBalls"], 0);
    EXPECT_EQ(waiting.state["ringIndex"], 0);
    const json& prefs = waiting.state["prefs"];
    EXPECT_EQ(prefs["UpgradoOne"], 100);
    EXPECT_EQ(prefs["UpgradoTwo"], 1000);
    EXPECT_EQ(prefs["UpgradoThree"], 1000);
    EXPECT_FLOAT_EQ(prefs["UpgradeCoolDown"].get<float>(), 1.5f);
    EXPECT_EQ(prefs["UpgradeTarret"], 1);
    EXPECT_FALSE(prefs.contains("MoneyCount"));
    const int bricks = waiting.state["bricksLeft"].get<int>();
    EXPECT_GT(bricks, 0);

    // One tap ends the tutorial; from then on the timer fires too.
    auto playing = game.Run("30 tap 0.5 0.58\n", 600);
    EXPECT_TRUE(playing.state["tutorialDone"].get<bool>());
    EXPECT_EQ(playing.state["prefs"]["Tutorial"], 1);
    EXPECT_GT(playing.state["money"].get<int>(), 0);
    EXPECT_EQ(playing.state["prefs"]["MoneyCount"], playing.state["money"]);
}

TEST(ShooterFlow, TheTapThatEndsTheTutorialFiresTheFirstVolley) {
    GameRun game;
    // Twenty frames after the tap: long before the timer's first volley (a whole cooldown later).
    auto run = game.Run("30 tap 0.5 0.58\n", 50);
    EXPECT_TRUE(run.state["tutorialDone"].get<bool>());
    EXPECT_GT(run.state["money"].get<int>(), 0) << "the tap's own ball struck";
}

TEST(ShooterFlow, EachPurchaseMultipliesItsPriceAndTheTwelfthCooldownIsTheLast) {
    GameRun game;
    game.SeedPreferences({{"MoneyCount", 10'000'000}, {"Tutorial", 1}});
    auto bought = game.Run(Presses("UpgradeOneButton", 10, 2) + Presses("UpgradeTwoButton", 20, 1), 30);
    ASSERT_EQ(bought.exitCode, 0) << bought.output;
    EXPECT_EQ(bought.state["prices"], json({400, 3000, 1000}));
    EXPECT_EQ(bought.state["upgradeCaptions"], json({"$400", "$3000", "$1000"}));
    EXPECT_EQ(bought.state["prefs"]["UpgradoOne"], 400);
    EXPECT_EQ(bought.state["prefs"]["UpgradoTwo"], 3000);
    EXPECT_EQ(bought.state["openShooters"], 2);
    EXPECT_EQ(bought.state["prefs"]["UpgradeTarret"], 2);
    EXPECT_NEAR(bought.state["cooldown"].get<float>(), 1.3f, 1e-5);

    // Ten more cooldown purchases reach the floor; a thirteenth press finds the button disabled.
    auto maxed = game.Run(Presses("UpgradeOneButton", 10, 11), 40);
    EXPECT_FLOAT_EQ(maxed.state["cooldown"].get<float>(), 0.3f);
    EXPECT_EQ(maxed.state["upgradeCaptions"][0], "MAX LEVEL");
    EXPECT_EQ(maxed.state["prices"][0], 100 << 12);
    EXPECT_NE(maxed.log.find("no visible button named \"UpgradeOneButton\""), std::string::npos)
        << "the last press found no enabled button: " << maxed.log;
}

/// Counts the bricks of `left` that are broken, and those whole but below their points in
/// `whole` (a record of the same level at its start).
std::pair<int, int> BrokenAndDamaged(const std::string& whole, const std::string& left) {
    const json start = json::parse(whole), now = json::parse(left);
    int broken = 0, damaged = 0;
    const json& rings = now["listOfListLayers"];
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const json& bricks = rings[r]["listOflistClassProperties"];
        for (std::size_t b = 0; b < bricks.size(); ++b) {
            if (bricks[b]["brickControl"].get<bool>())
                ++broken;
            else if (bricks[b]["brickCount"] <
                     start["listOfListLayers"][r]["listOflistClassProperties"][b]["brickCount"])
                ++damaged;
        }
    }
    return {broken, damaged};
}

/// Plays the level loaded at launch for a while with taps and quits; a short relaunch must
/// bring its bricks back as they were left, broken and damaged ones too.
void ExpectRingsRestoredAfterRelaunch(GameRun& game) {
    game.Run("", 6);
    const std::string whole = game.DataFile("cell.json");  // the quit wrote every brick at full points
    ASSERT_EQ(whole.rfind("{\"listOfListLayers\":[{", 0), 0u) << whole;

    auto played = game.Run(Taps(20, 400, 8), 420);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::string left = game.DataFile("cell.json");
    const auto [broken, damaged] = BrokenAndDamaged(whole, left);
    EXPECT_GT(broken, 0) << left;
    EXPECT_GT(damaged, 0) << left;
    const int bricksLeft = played.state["bricksLeft"].get<int>();

    // The level copy wakes at the fifth frame (after the splash); three frames later the first
    // volley of the relaunched turret is still in the air.
    auto relaunched = game.Run("", 8);
    EXPECT_EQ(relaunched.state["bricksLeft"], bricksLeft);
    EXPECT_EQ(relaunched.state["level"]["index"], played.state["level"]["index"]);
    EXPECT_EQ(game.DataFile("cell.json"), left) << "the restored bricks are saved again unchanged";
}

TEST(ShooterFlow, AQuitMidLevelKeepsTheBrokenAndDamagedBricksOfTheFirstLevel) {
    GameRun game;
    ExpectRingsRestoredAfterRelaunch(game);
}

TEST(ShooterFlow, AQuitMidLevelKeepsTheBricksOfALaterLevelToo) {
    GameRun game;
    // A returning player on the fourth level whose file still holds the record of a won level.
    game.SeedPreferences(
        {{"CurrentLevelIndex", 3}, {"DisplayingLevel", 4}, {"Save", 1}, {"IsSavedd", 1}, {"Tutorial", 1}});
    game.WriteDataFile("cell.json", R"({"listOfListLayers":[]})");
    ExpectRingsRestoredAfterRelaunch(game);
}

}  // namespace
}  // namespace ringshot::testing

namespace ringshot::testing {
namespace {

TEST(ShooterFlow, ABuffBlockOpensTheChooserUnderAutoplayAndAPickResumesThePlay) {
    GameRun game;
    // The fourth level has buff blocks on its second ring.
    game.SeedPreferences({{"CurrentLevelIndex", 3}, {"DisplayingLevel", 4}, {"Tutorial", 1}});
    auto run = game.Run("", 60 * 40, "--headless --autoplay");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.log.find("Autoplay: picked the buff IncomeBuffButton"), std::string::npos) << run.log;
    EXPECT_EQ(run.state["timeScale"], 1.0) << "the pick resumed the game";
    EXPECT_FALSE(run.state["buffChooserOpen"].get<bool>());
}

}  // namespace
}  // namespace ringshot::testing

namespace ringshot::testing {
namespace {

TEST(ShooterFlow, ALevelRestoredWithEveryBrickBrokenIsWonAtOnce) {
    GameRun game;
    game.Run("", 6);  // the quit writes every brick of the first level
    std::string cell = game.DataFile("cell.json");
    ASSERT_NE(cell.find("\"brickControl\":false"), std::string::npos) << cell;
    for (std::size_t at; (at = cell.find("\"brickControl\":false")) != std::string::npos;)
        cell.replace(at, std::string("\"brickControl\":false").size(), "\"brickControl\":true");
    game.WriteDataFile("cell.json", cell);

    auto run = game.Run("", 30);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.state["level"]["state"], "Succeed");
    EXPECT_EQ(run.state["panels"], json({"LevelSucceededPanel"}));
    EXPECT_EQ(run.state["bricksLeft"], 0);
    EXPECT_EQ(game.DataFile("cell.json"), R"({"listOfListLayers":[]})");
}

}  // namespace
}  // namespace ringshot::testing

namespace ringshot::testing {
namespace {

TEST(ShooterFlow, TheResetButtonInTheSettingsStartsOverAndTheNextLevelPlays) {
    GameRun game;
    auto reset = game.Run(
        "30 tap 0.5 0.58\n200 press SettingsButton\n210 press ResetButton\n220 press ResetConfirmButton\n"
        "340 tap 0.5 0.58\n400 press SettingsButton\n",
        420);
    ASSERT_EQ(reset.exitCode, 0) << reset.output;
    EXPECT_EQ(reset.state["level"]["state"], "Started");
    EXPECT_EQ(reset.state["prefs"]["UpgradoOne"], 100) << "first prices again";
    EXPECT_EQ(reset.state["panels"], json({"GamePanel", "SettingsPanel"})) << "the settings button is back";
    EXPECT_EQ(reset.state["timeScale"], 0.0) << "paused by the settings opened again";
    EXPECT_GT(reset.state["money"].get<int>(), 0) << "the level after the reset plays";
    EXPECT_EQ(reset.log.find("no visible button"), std::string::npos) << reset.log;
}

}  // namespace
}  // namespace ringshot::testing
