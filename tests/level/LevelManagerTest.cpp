/*
 * Checks how the level manager picks, loads, finishes and remembers levels. Saved progress is a
 * zero-based CurrentLevelIndex and a one-based DisplayingLevel in the preferences; the manager
 * reads them when it loads and advances them on a win. An index inside the ordered list picks that
 * level, and one outside it draws a random template. Most tests build a catalogue, fetch the
 * manager, step the world to get the first level, drive the state changes and then compare the
 * loaded name with the stored values.
 */
#include "level/LevelFixture.h"
#include "menus/InputManager.h"

#include <limits>

namespace engine::testing {
namespace {

class LevelManagerTest : public LevelFixture {};

TEST_F(LevelManagerTest, FirstStartLoadsTheFirstSortedLevelAndWritesIndexZero) {
    MakeCatalogue(3, 2);
    Counter loads;
    // Registered before the first step, since that step loads the level and raises the channel.
    channels["Load"]->RegisterListener(&loads);
    LevelManager* manager = LevelManager::Instance();
    world.Step();
    EXPECT_EQ(manager->DisplayingLevelIdx(), 1);
    EXPECT_EQ(LoadedName(), "Level 1");
    EXPECT_EQ(Preferences::GetInt("CurrentLevelIndex", -1), 0);
    // The number shown is 1 although nothing is stored for it yet; the index, by contrast, is
    // written at the first load.
    EXPECT_FALSE(Preferences::HasKey("DisplayingLevel"));
    EXPECT_FALSE(manager->IsLevelRandomly());
    EXPECT_EQ(manager->CurrentLevel()->state, Level::State::Loaded);
    EXPECT_EQ(loads.raised, 1);
    channels["Load"]->UnregisterListener(&loads);
}

TEST_F(LevelManagerTest, NextLevelWalksTheOrderThenDrawsFromTheRandomPool) {
    MakeCatalogue(3, 2);
    LevelManager* manager = LevelManager::Instance();
    world.Step();
    std::vector<std::string> played{LoadedName()};
    for (int i = 0; i < 3; ++i) {
        manager->SuccessCurrentLevel();
        manager->LoadNextLevel();
        // The step lets the replaced level's object go away, which the count of remaining levels
        // further down relies on.
        world.Step();
        played.push_back(LoadedName());
    }
    EXPECT_EQ(std::vector<std::string>(played.begin(), played.begin() + 3),
              (std::vector<std::string>{"Level 1", "Level 2", "Level 3"}));
    // The ordered list covers indices 0 to 2, so index 3 is past its end and comes from the pool
    // of Level 4 and Level 5. The number shown is one higher than the index.
    EXPECT_TRUE(manager->IsLevelRandomly());
    EXPECT_TRUE(played[3] == "Level 4" || played[3] == "Level 5") << played[3];
    EXPECT_EQ(Preferences::GetInt("DisplayingLevel"), 4);
    EXPECT_EQ(Preferences::GetInt("CurrentLevelIndex"), 3);
    EXPECT_EQ(SceneObject::FindObjectsOfType<Level>().size(), 1u) << "the previous copy is gone";

    // A restart draws again for the same index; the displayed number stays.
    const std::string before = LoadedName();
    manager->RestartCurrentLevel();
    // This holds on every run in spite of the random draw: with two levels in the pool and the
    // last one left out, just the other can come up.
    EXPECT_NE(LoadedName(), before) << "the level just played is not drawn again while the pool has another";
    EXPECT_EQ(Preferences::GetInt("DisplayingLevel"), 4);
    EXPECT_EQ(manager->CurrentLevelIdx(), 3);
}

TEST_F(LevelManagerTest, AnEmptyRandomPoolFallsBackToEveryTemplate) {
    MakeCatalogue(2, 0);
    // Index 7 is past the two ordered levels and the pool is empty, so the draw has to use the
    // full list of templates.
    Preferences::SetInt("CurrentLevelIndex", 7);
    LevelManager::Instance();
    world.Step();
    EXPECT_TRUE(LevelManager::Instance()->IsLevelRandomly());
    EXPECT_FALSE(LoadedName().empty());
}

TEST_F(LevelManagerTest, NegativeIndexFallsBackToARandomTemplate) {
    MakeCatalogue(2, 1);
    Preferences::SetInt("CurrentLevelIndex", -3);
    LevelManager::Instance();
    world.Step();
    EXPECT_FALSE(LoadedName().empty());
    // The stored index is left as it was found; falling back to a random level does not repair it.
    EXPECT_EQ(Preferences::GetInt("CurrentLevelIndex"), -3);
}

TEST_F(LevelManagerTest, LoadingFromTheEditorWritesTheIndexOnly) {
    MakeCatalogue(3, 0);
    LevelManager::Instance();
    world.Step();
    Preferences::SetInt("DisplayingLevel", 5);
    // LoadLevel takes the zero-based index, so 2 is Level 3. The number shown keeps its unrelated
    // value of 5, which proves that it was not derived from the index.
    LevelManager::Instance()->LoadLevel(2);
    EXPECT_EQ(LoadedName(), "Level 3");
    EXPECT_EQ(Preferences::GetInt("CurrentLevelIndex"), 2);
    EXPECT_EQ(Preferences::GetInt("DisplayingLevel"), 5);
}

TEST_F(LevelManagerTest, StateTransitionsRaiseTheirChannelsOnce) {
    MakeCatalogue(1, 0);
    Counter start, success, fail, beforeSuccess;
    channels["Start"]->RegisterListener(&start);
    channels["Success"]->RegisterListener(&success);
    channels["Fail"]->RegisterListener(&fail);
    channels["BeforeSuccess"]->RegisterListener(&beforeSuccess);
    LevelManager* manager = LevelManager::Instance();
    world.Step();
    Level* level = manager->CurrentLevel();

    level->OnFirstTouch();
    level->OnFirstTouch();  // only from Loaded
    EXPECT_EQ(level->state, Level::State::Started);
    EXPECT_EQ(start.raised, 1);

    manager->StartCurrentLevelBeforeSuccess();
    EXPECT_EQ(level->state, Level::State::BeforeSuccess);
    EXPECT_TRUE(level->IsFinished());
    // The stage was already entered through the manager. Both calls together must raise the
    // channel once, which the last beforeSuccess check confirms.
    level->OnLevelBeforeSuccess();
    manager->SuccessCurrentLevel();
    EXPECT_EQ(success.raised, 1) << "success is declared once";
    // A failure is accepted even after the level has succeeded, and it makes a second success
    // possible.
    manager->FailCurrentLevel();
    EXPECT_EQ(fail.raised, 1);
    manager->SuccessCurrentLevel();  // after a failure success still goes through
    EXPECT_EQ(success.raised, 2);
    EXPECT_EQ(beforeSuccess.raised, 1);

    // The state is put back to Started by hand, so that the cleared flag is the one thing that can
    // hold the stage back.
    level->hasLevelBeforeSuccess = false;
    level->state = Level::State::Started;
    manager->StartCurrentLevelBeforeSuccess();
    EXPECT_EQ(level->state, Level::State::Started) << "no before-success stage on this level";
    for (auto* c : {&start, &success, &fail, &beforeSuccess}) (void)c;
    channels["Start"]->UnregisterListener(&start);
    channels["Success"]->UnregisterListener(&success);
    channels["Fail"]->UnregisterListener(&fail);
    channels["BeforeSuccess"]->UnregisterListener(&beforeSuccess);
}

TEST_F(LevelManagerTest, IsFinishedHoldsFromTheClosingStagesOn) {
    // A bare Level with no scene object is enough, because the answer depends on the state alone.
    Level level;
    const std::pair<Level::State, bool> cases[] = {
        {Level::State::NotLoaded, false},    {Level::State::Loaded, false}, {Level::State::Started, false},
        {Level::State::BeforeSuccess, true}, {Level::State::Succeed, true}, {Level::State::BeforeFail, true},
        {Level::State::Failed, true}};
    for (auto [state, finished] : cases) {
        level.state = state;
        EXPECT_EQ(level.IsFinished(), finished) << static_cast<int>(state);
    }
}

TEST_F(LevelManagerTest, FinishLevelAfterWaitsScaledTime) {
    MakeCatalogue(1, 0);
    Counter success;
    channels["Success"]->RegisterListener(&success);
    LevelManager* manager = LevelManager::Instance();
    world.Step();
    manager->StartRoutine(manager->FinishLevelAfter(1.0f, Level::State::Succeed));
    // The checks sit on both sides of the 1 s delay, at 0.9 s and 1.1 s, which leaves room for
    // frame steps that do not land exactly on it.
    world.StepSeconds(0.9);
    EXPECT_EQ(success.raised, 0);
    world.StepSeconds(0.2);
    EXPECT_EQ(success.raised, 1);
    EXPECT_EQ(manager->CurrentLevel()->state, Level::State::Succeed);
    channels["Success"]->UnregisterListener(&success);
}

TEST_F(LevelManagerTest, LoadingClearsTheFirstTouchFlag) {
    MakeCatalogue(2, 0);
    world.Step();
    // Set to true first, so that the check proves the load cleared it and does not just see a
    // default.
    ZarvoGame::Managers::InputManager::Instance()->didFirstTouch = true;
    LevelManager::Instance()->LoadLevel(1);
    EXPECT_FALSE(ZarvoGame::Managers::InputManager::Instance()->didFirstTouch);
}

// The win is stored when it happens, not when the next level loads: a game closed on the
// success panel starts at the next level, and the next-level button does not count it twice.
TEST_F(LevelManagerTest, AWinIsStoredTheMomentItHappens) {
    MakeCatalogue(3, 0);
    LevelManager* manager = LevelManager::Instance();
    world.Step();
    // The win moves the stored index from 0 to 1 and the stored number from 1 to 2, while the
    // manager still shows 1 for the level on screen.
    manager->SuccessCurrentLevel();
    EXPECT_EQ(Preferences::GetInt("CurrentLevelIndex"), 1);
    EXPECT_EQ(Preferences::GetInt("DisplayingLevel"), 2);
    EXPECT_EQ(manager->DisplayingLevelIdx(), 1) << "the number shown changes with the next level";
    manager->LoadNextLevel();
    // The stored values must be the same as right after the win; a second increment here would
    // skip Level 2.
    world.Step();
    EXPECT_EQ(LoadedName(), "Level 2");
    EXPECT_EQ(Preferences::GetInt("CurrentLevelIndex"), 1);
    EXPECT_EQ(Preferences::GetInt("DisplayingLevel"), 2);
    EXPECT_EQ(manager->DisplayingLevelIdx(), 2);

    // A replay after the win puts both back, as before the win was stored.
    manager->SuccessCurrentLevel();
    // The second win stored index 2 and number 3. Restarting has to undo that, or the replayed
    // level would count as passed.
    manager->RestartCurrentLevel();
    world.Step();
    EXPECT_EQ(LoadedName(), "Level 2");
    EXPECT_EQ(Preferences::GetInt("CurrentLevelIndex"), 1);
    EXPECT_EQ(Preferences::GetInt("DisplayingLevel"), 2);
}

// While the success panel shows, the next level's copy is made asleep; NEXT wakes that very copy,
// and a load of another level (a replay) throws it away. Past the ordered list the copy is of a
// random template, and the level stays the won one's until NEXT.
struct PrepareCase {
    const char* name;
    // Zero-based index stored before the manager starts, so it selects the level that is then won.
    int wonIndex;
    bool next;           // NEXT, or a replay of the won level
    const char* loaded;  // empty: any template of the random pool
    bool randomly;
};

class LevelPrepareTest : public LevelFixture, public ::testing::WithParamInterface<PrepareCase> {};

TEST_P(LevelPrepareTest, TheNextLevelIsCopiedAsleepAfterAWinAndNextWakesThatCopy) {
    const PrepareCase& c = GetParam();
    MakeCatalogue(3, 2);
    Preferences::SetInt("CurrentLevelIndex", c.wonIndex);
    LevelManager* manager = LevelManager::Instance();
    world.Step();
    manager->SuccessCurrentLevel();
    // The waiting copy is made in the frames after the win, not inside the call that declares it.
    world.Step();
    Level* waiting = nullptr;
    // The argument includes inactive objects; without it the sleeping copy would not be found.
    for (Level* level : SceneObject::FindObjectsOfType<Level>(true))
        if (level != manager->CurrentLevel()) waiting = level;
    ASSERT_NE(waiting, nullptr) << "made while the panel shows";
    EXPECT_FALSE(waiting->GetSceneObject().activeSelf());
    EXPECT_EQ(waiting->state, Level::State::NotLoaded) << "asleep: it has not woken";
    EXPECT_FALSE(manager->IsLevelRandomly()) << "the won level's until NEXT";
    // The reference turns false once its object is destroyed, so it can tell a reused copy from a
    // discarded one where a plain pointer would dangle.
    const Ref<SceneObject> copy = &waiting->GetSceneObject();

    if (c.next)
        manager->LoadNextLevel();
    else
        manager->RestartCurrentLevel();
    // Gives a discarded copy or the old level time to be destroyed before the counts below.
    world.Step();
    ASSERT_NE(manager->CurrentLevel(), nullptr);
    EXPECT_EQ(&manager->CurrentLevel()->GetSceneObject() == copy.Get(), c.next);
    EXPECT_EQ(bool(copy), c.next) << "a copy of another level is thrown away";
    if (*c.loaded) {
        EXPECT_EQ(LoadedName(), c.loaded);
    }
    EXPECT_EQ(manager->IsLevelRandomly(), c.randomly);
    EXPECT_EQ(manager->CurrentLevel()->state, Level::State::Loaded);
    // Inactive objects are counted too, so a forgotten sleeping copy would show up as a second
    // level.
    EXPECT_EQ(SceneObject::FindObjectsOfType<Level>(true).size(), 1u);
}

// Winning index 0 leads to Level 2. Winning index 2, the last of three, leads past the list into
// the pool, so no fixed name can be expected. The replay stays on Level 1 and has to drop the copy
// made for Level 2.
INSTANTIATE_TEST_SUITE_P(Cases, LevelPrepareTest,
                         ::testing::Values(PrepareCase{"NextOnTheList", 0, true, "Level 2", false},
                                           PrepareCase{"NextPastTheList", 2, true, "", true},
                                           PrepareCase{"Replay", 0, false, "Level 1", false}),
                         [](const ::testing::TestParamInfo<PrepareCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LevelManagerTest, IndexAndNumberAtTheTopOfTheRangeStayThere) {
    MakeCatalogue(2, 1);
    // Adding one to the largest int is undefined behaviour in C++, so a win at the limit must
    // leave both values alone. The index is also far past the list, which makes both loads random
    // draws.
    Preferences::SetInt("CurrentLevelIndex", std::numeric_limits<int>::max());
    Preferences::SetInt("DisplayingLevel", std::numeric_limits<int>::max());
    LevelManager* manager = LevelManager::Instance();
    world.Step();
    manager->SuccessCurrentLevel();
    manager->LoadNextLevel();
    world.Step();
    EXPECT_FALSE(LoadedName().empty());
    EXPECT_EQ(Preferences::GetInt("CurrentLevelIndex"), std::numeric_limits<int>::max());
    EXPECT_EQ(Preferences::GetInt("DisplayingLevel"), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace engine::testing
