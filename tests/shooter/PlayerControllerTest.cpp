/*
 * Drives the player's turret frame by frame in a simulated world and checks when it fires, how
 * fast its rings turn, how its balls are pooled and how stored upgrades come back. A test first
 * writes the preferences and the tutorial flag, because the level start already acts on them. It
 * then calls Start(), or Build() plus a step when it must change settings or fields before that
 * first frame. Volleys are counted by their sound and balls by their active objects, so the two
 * counts can differ. The expected times rest on frames of 1/60 s and a starting cooldown of 1.5 s.
 */
#include "platform/base/Log.h"
#include "platform/content/Instantiate.h"
#include "platform/services/HapticsRecorder.h"
#include "platform/tween/Tweens.h"
#include "shooter/BallPool.h"
#include "shooter/TurretFixture.h"
#include "support/LogCapture.h"

#include <glm/gtc/epsilon.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace engine::testing {
namespace {

class PlayerControllerTest : public TurretFixture {
protected:
    /// Runs frames until the game clock reaches `seconds` (frame k ends at k / 60 s).
    void StepUntil(double seconds) {
        // Rounding to the nearest frame matters because a product such as 1.45 * 60 may come out
        // just under 87, and truncation would then stop one frame early.
        const int frame = static_cast<int>(std::lround(seconds * 60.0));
        // The target is an absolute frame number, so a time that has already passed runs nothing,
        // and taps made in between count towards it.
        if (frame > Time::frameCount()) world.Step(frame - Time::frameCount());
    }
    /// A tap this coming frame; the finger lifts in the frame after it.
    void TapOnce() {
        world.Tap(0.5f, 0.5f);
        // Both the press and the lift have to pass, so that the next call starts a new touch
        // instead of continuing this one.
        world.Step(2);
    }
    // Compares axis by axis: eps bounds the difference of each component, not the distance between
    // the points.
    static bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
        return glm::all(glm::epsilonEqual(a, b, eps));
    }
    // Counts the active objects in the full shooter list, which lets tests check the turret's own
    // openShooterCount against what is really switched on.
    int OpenShooters() const {
        int open = 0;
        for (const auto& shooter : turret->listOfAllShootingTransform)
            open += shooter->GetSceneObject().activeSelf();
        return open;
    }
};

// --- The tutorial gate and the stop flag ----------------------------------------------------

TEST_F(PlayerControllerTest, NothingTurnsOrFiresUntilTheTutorialIsDoneThenTheTimerTakesOver) {
    SetTutorialDone(false);
    Start(1);
    for (int i = 0; i < 5; ++i) TapOnce();
    world.input().MouseClick(world.NextFrame(), 0.5f, 0.5f);
    // Four seconds outlast two cooldowns of 1.5 s, so a timer that ignored the tutorial gate would
    // have fired by now.
    StepUntil(4.0);
    EXPECT_EQ(Volleys(), 0);
    EXPECT_EQ(ActiveBalls(), 0);
    EXPECT_FLOAT_EQ(turret->turnSpeed, 0.5f) << "neither raised by taps nor lowered by the timer";
    for (const auto& ring : turret->listOfTurningRightLayers) EXPECT_NEAR(Heading(ring), 0.0f, 1e-4f);
    EXPECT_NEAR(Heading(turret->listOfTurningLeftLayers[0]), 0.0f, 1e-4f);

    // The timer was waiting frame by frame: once the tutorial is done it runs a full cooldown.
    SetTutorialDone(true);
    // This single frame separates a timer that starts its cooldown now from one that had a volley
    // saved up.
    world.Step();
    EXPECT_EQ(Volleys(), 0) << "no volley at once when the tutorial ends mid-level";
    // Frame 336 is 95 frames after the gate opened: enough for one cooldown of 90 frames, too few
    // for a second.
    StepUntil(4.0 + 1.6);
    EXPECT_EQ(Volleys(), 1);
    EXPECT_GT(Heading(turret->listOfTurningRightLayers[0]), 0.0f);
}

TEST_F(PlayerControllerTest, WithTheTutorialDoneTheFirstTimerVolleyComesAtOnceThenOncePerCooldown) {
    SetTutorialDone(true);
    Start(1);
    // Start() has already run the first frame, at 1/60 s, and the first volley belongs to it.
    EXPECT_EQ(Volleys(), 1);
    EXPECT_EQ(ActiveBalls(), 1);
    // With the first volley at about 0.02 s the next are due near 1.52, 3.02 and 4.52 s. The
    // samples at 1.45, 1.6 and 4.6 s sit on either side of those moments, with a few frames to
    // spare.
    StepUntil(1.45);
    EXPECT_EQ(Volleys(), 1);
    StepUntil(1.6);
    EXPECT_EQ(Volleys(), 2);
    StepUntil(4.6);
    EXPECT_EQ(Volleys(), 4);
    EXPECT_EQ(ActiveBalls(), 4) << "flying balls stay out of the pool until they strike a brick";
}

TEST_F(PlayerControllerTest, WhileStoppedTapsAndTimerVolleysAreEmptyAndTheRingsStandStill) {
    SetTutorialDone(true);
    Start(1);
    ASSERT_EQ(Volleys(), 1);
    turret->isStop = true;
    // Heading and speed are read after the flag is set, with no frame in between, so later
    // differences could only come from a turret that is stopped.
    const float heading = Heading(turret->listOfTurningRightLayers[0]);
    const float speed = turret->turnSpeed;
    for (int i = 0; i < 3; ++i) TapOnce();
    EXPECT_FLOAT_EQ(turret->turnSpeed, speed) << "a tap does not speed the rings up";
    // By 5 s three timer volleys would have fallen due, near 1.52, 3.02 and 4.52 s.
    StepUntil(5.0);
    // The direct call shows that the stop flag is honoured inside Shot() itself, not just by the
    // tap and timer paths that lead to it.
    turret->Shot();
    EXPECT_EQ(Volleys(), 1) << "no sound";
    EXPECT_EQ(ActiveBalls(), 1) << "no balls";
    EXPECT_FLOAT_EQ(Heading(turret->listOfTurningRightLayers[0]), heading);

    turret->isStop = false;
    // At about 5 s the next timer volley is still a second away, so the one extra volley must come
    // from this tap.
    TapOnce();
    EXPECT_EQ(Volleys(), 2);
    EXPECT_EQ(ActiveBalls(), 2);
}

TEST_F(PlayerControllerTest, ATouchOrAClickFiresOneVolleyAndAHeldFingerNoMore) {
    SetTutorialDone(true);
    // The recorder has to exist before the level starts so that it catches the haptics of the
    // whole test.
    HapticsRecorder haptics;
    Start(1);
    world.Step(10);  // haptics are at most one per 0.1 s of game time, counted from 0
    const int atStart = Volleys();
    world.input().Hold(world.NextFrame(), 0.5f, 0.5f, 20);
    // The finger is down for 20 frames, and the 5 further frames cover the lift. The whole test
    // ends at frame 38, about 0.63 s, well before the timer's second volley, so each added volley
    // belongs to a touch or click.
    world.Step(25);
    EXPECT_EQ(Volleys(), atStart + 1) << "only the frame the finger went down";
    world.input().MouseClick(world.NextFrame(), 0.3f, 0.3f);
    world.Step(2);
    EXPECT_EQ(Volleys(), atStart + 2);
    const std::vector<int> patterns = haptics.Patterns();
    EXPECT_EQ(std::count(patterns.begin(), patterns.end(), 8), 2) << "a soft impact per tap";
    // The angle is taken from the local rotation and converted from radians. Two taps of 5 degrees
    // give 10, and the 20 held frames add nothing.
    EXPECT_NEAR(glm::degrees(glm::angle(turret->visualBallTransform->localRotation())), 10.0f, 1e-3f)
        << "the decorative ball turns 5 degrees per tap";
}

// --- Ring speed -----------------------------------------------------------------------------

struct SpeedCase {
    // The three values are copied into the level settings before the first frame. afterEachTap
    // then lists the expected speed after tap 1, 2 and so on.
    float start, multiplier, maxSpeed;
    std::vector<float> afterEachTap;
};

class RingSpeedUp : public PlayerControllerTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(RingSpeedUp, EachTapMultipliesTheSpeedUpToTheCap) {
    const SpeedCase& c = GetParam();
    SetTutorialDone(true);
    // Build() leaves the first frame to the test. The settings must be changed before it, since
    // the level start copies the speed into the turret.
    Build(1);
    settings->layerTurnSpeed = c.start;
    settings->layerTurnMultiplier = c.multiplier;
    settings->layerTurnMaxSpeed = c.maxSpeed;
    world.Step();
    EXPECT_FLOAT_EQ(turret->turnSpeed, c.start) << "the level start replaces the template's speed";
    // Every tap is 2 frames: all of them fit before the timer's first slow-down.
    for (float expected : c.afterEachTap) {
        TapOnce();
        EXPECT_NEAR(turret->turnSpeed, expected, 1e-4f);
    }
}

// In the first case 0.5 grows by 1.2 per tap. The seventh tap gives 1.7915904, the eighth would
// give about 2.15 and is cut to 2.0, and the ninth stays there. In the second, 1.0 * 2 is cut to
// 1.5. The third starts at its cap, so a tap changes nothing.
INSTANTIATE_TEST_SUITE_P(
    PlayerController, RingSpeedUp,
    ::testing::Values(
        SpeedCase{
            0.5f, 1.2f, 2.0f, {0.6f, 0.72f, 0.864f, 1.0368f, 1.24416f, 1.492992f, 1.7915904f, 2.0f, 2.0f}},
        SpeedCase{0.25f, 2.0f, 1.5f, {0.5f, 1.0f, 1.5f, 1.5f}}, SpeedCase{1.0f, 1.5f, 1.0f, {1.0f}}));

TEST_F(PlayerControllerTest, RingsTurnBySpeedDegreesPerFrameWhateverTheFrameTime) {
    SetTutorialDone(true);
    Start(1);
    // Ten frames per round; the three rounds end before the timer's first slow-down (0.77 s).
    for (const double delta : {1.0 / 60.0, 1.0 / 30.0, 1.0 / 120.0}) {
        // Set again in every round so that each one starts from the same speed. Ten frames at 1.5
        // degrees give 15 degrees, whatever the delta; right-hand rings count up and left-hand
        // rings down.
        turret->turnSpeed = 1.5f;
        const float right = Heading(turret->listOfTurningRightLayers[1]);
        const float left = Heading(turret->listOfTurningLeftLayers[0]);
        world.Step(10, delta);
        EXPECT_NEAR(Heading(turret->listOfTurningRightLayers[1]) - right, 15.0f, 1e-3f) << delta;
        EXPECT_NEAR(Heading(turret->listOfTurningLeftLayers[0]) - left, -15.0f, 1e-3f) << delta;
    }
}

TEST_F(PlayerControllerTest, EachCooldownSlowsTheRingsTwiceDownToTheFloor) {
    SetTutorialDone(true);
    Start(1);
    turret->turnSpeed = 2.0f;
    struct Sample {
        double seconds;
        float speed;
        int volleys;
    };
    // The level started at 1/60 s; slow-downs at 0.77, 1.52 (volley), 2.27, 3.02 (volley) ...
    for (const Sample s : {Sample{0.7, 2.0f, 1}, Sample{1.0, 2.0f / 1.2f, 1}, Sample{1.6, 2.0f / 1.44f, 2},
                           Sample{3.1, 2.0f / (1.44f * 1.44f), 3}, Sample{30.0, 0.1f, 20}}) {
        StepUntil(s.seconds);
        EXPECT_NEAR(turret->turnSpeed, s.speed, 1e-4f) << s.seconds;
        EXPECT_EQ(Volleys(), s.volleys) << s.seconds;
    }
}

TEST_F(PlayerControllerTest, WithoutTheSettingsAssetTheRingsUseTheDefaultSpeeds) {
    // Has to be set before Start(), because the missing asset is noticed, and the warning logged,
    // while the level starts.
    withSettings = false;
    SetTutorialDone(true);
    LogCapture log;
    Start(1);
    // Comparing the whole list also rules out a second warning, for instance one per frame or per
    // ring.
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        std::vector<std::string>{"GameSettings could not be loaded; the rings turn at the default speeds"});
    EXPECT_FLOAT_EQ(turret->turnSpeed, 0.5f);
    // From 0.5 with a factor of 1.2 the cap of 2.0 is met on the eighth tap, and the last two show
    // that it holds. The 20 frames end before the first slow-down.
    for (int i = 0; i < 10; ++i) TapOnce();
    EXPECT_FLOAT_EQ(turret->turnSpeed, 2.0f);
    StepUntil(60.0);
    EXPECT_FLOAT_EQ(turret->turnSpeed, 0.1f);
}

TEST_F(PlayerControllerTest, ThePauseHoldsTheTimer) {
    SetTutorialDone(true);
    Start(1);
    // A time scale of zero stops game time while frames go on. Five seconds of them would
    // otherwise bring three more volleys and several slow-downs.
    Time::SetTimeScale(0.0f);
    world.StepSeconds(5.0);
    EXPECT_EQ(Volleys(), 1);
    EXPECT_FLOAT_EQ(turret->turnSpeed, 0.5f);
    Time::SetTimeScale(1.0f);
    // The wait is relative because StepUntil() aims at a frame counted from the start, which no
    // longer matches game time after a pause. 1.6 s is a little more than one cooldown.
    world.StepSeconds(1.6);
    EXPECT_EQ(Volleys(), 2);
}

// --- The punch --------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, ATapMidPunchRestartsItFromTheRestScaleAndItNeverCompounds) {
    SetTutorialDone(true);
    Build(1);
    // A rest scale other than 1 shows that the punch returns to the recorded scale and not to a
    // fixed one. It must be set before the first frame, which records it.
    turret->mainTurret->SetLocalScale(glm::vec3(1.5f));
    turret->endScale = glm::vec3(3.0f);
    turret->doTime = 0.5f;
    world.Step();
    EXPECT_EQ(turret->startScale, glm::vec3(1.5f)) << "recorded at level start";

    float largest = 0.0f;
    // Samples the scale after every frame, so a peak that lasts a single frame still counts
    // towards the largest value.
    auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Step();
            largest = std::max(largest, turret->mainTurret->localScale().x);
        }
    };
    world.Tap(0.5f, 0.5f);
    // Twelve frames are 0.2 s, inside the punch. The scale must already be above 2.2 here, or the
    // check that follows could not tell a restart from a punch that simply went on.
    watch(12);
    const float midPunch = turret->mainTurret->localScale().x;
    ASSERT_GT(midPunch, 2.2f);
    world.Tap(0.5f, 0.5f);
    watch(1);
    // One frame into a punch from 1.5 the scale is still close to 1.5, whereas a punch continuing
    // from the current scale would be above 2.2.
    EXPECT_LT(turret->mainTurret->localScale().x, 1.7f) << "the second punch starts from the rest scale";
    watch(120);
    EXPECT_LE(largest, 3.0f + 1e-4f);
    EXPECT_TRUE(Near(turret->mainTurret->localScale(), glm::vec3(1.5f))) << "back at rest";
    EXPECT_FALSE(Tweens::IsTweening(turret->mainTurret.Get()));
}

// --- The pool -------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, ThePoolIsAFixedCycleOfFiveHundredBalls) {
    SetTutorialDone(false);  // volleys only when asked for
    // Stored before Start() so that all three shooters are open and one volley takes three balls.
    Preferences::SetInt(PlayerController::upgradeTarretString, 3);
    Start(3);
    // A copy of the list in its starting order. Shot() moves the balls it takes to the end of the
    // turret's own list, so only this copy still tells which ball was which.
    const std::vector<Ref<SceneObject>> pool = turret->listOfPoolingBullets;
    ASSERT_EQ(pool.size(), 500u);
    std::set<SceneObject*> distinct;
    for (const auto& ball : pool) {
        distinct.insert(ball.Get());
        EXPECT_FALSE(ball->activeSelf());
        EXPECT_EQ(ball->GetTransform().parent(), spawn);
    }
    EXPECT_EQ(distinct.size(), 500u);
    EXPECT_EQ(spawn->childCount(), 500);

    turret->ballCount = 7;
    turret->Shot();
    for (int i = 0; i < 3; ++i) {
        SceneObject* ball = pool[static_cast<std::size_t>(i)].Get();
        const Transform& shooter = *turret->listOfAllShootingTransform[static_cast<std::size_t>(i)];
        EXPECT_TRUE(ball->activeSelf()) << i;
        // No frame runs between the volley and these checks, so the balls are still exactly at the
        // shooters and keep their launch velocity.
        EXPECT_TRUE(Near(ball->GetTransform().position(), shooter.position())) << i;
        EXPECT_TRUE(Near(ball->GetComponent<Rigidbody>()->velocity(), shooter.forward() * 10.0f, 1e-3f)) << i;
        EXPECT_EQ(ball->GetComponent<BallController>()->ballCount, 7);
    }
    EXPECT_EQ(ActiveBalls(), 3) << "three consecutive balls of the pool";
    EXPECT_EQ(turret->listOfPoolingBullets.back(), pool[2]) << "taken balls go to the end";

    // With the volley above this makes 167 volleys of three, 501 balls in all. The last volley
    // takes balls 498, 499 and 500, and 500 wraps round to ball 0 at the third shooter.
    for (int volley = 1; volley < 167; ++volley) turret->Shot();  // balls 3 .. 500
    EXPECT_TRUE(Near(pool[0]->GetTransform().position(), turret->listOfAllShootingTransform[2]->position()))
        << "ball 500 is ball 0 again, taken by the third shooter although it is still flying";
    EXPECT_EQ(spawn->childCount(), 500) << "no ball is made while shooting";
    EXPECT_EQ(Volleys(), 167);
}

// The kept pool: made before the level (a few a frame), lent to each level's turret, and still
// there with the same balls when a level copy goes, so a level change makes no ball.
TEST_F(PlayerControllerTest, TheKeptPoolLendsTheSameBallsToEveryLevelsTurret) {
    SetTutorialDone(false);
    Preferences::SetInt(PlayerController::upgradeTarretString, 3);
    world.app().isHeadless = false;  // as in a window: spread over frames
    SceneObject* keeper = world.Create("BallPool");
    auto* pool = keeper->AddComponent<ZarvoGame::BallPool>();
    // The template and the batch size are set before the first step, because that is when the pool
    // begins to make balls.
    pool->ballTemplate = ballTemplate;
    pool->ballsPerFrame = 200;
    // At 200 balls a frame, 500 balls need three frames: 200, 400, then the last 100. One step
    // leaves the pool unfinished and two more complete it.
    world.Step();
    EXPECT_LT(pool->LoadingProgress(), 1.0f) << "not all made in one frame";
    world.Step(2);
    ASSERT_FLOAT_EQ(pool->LoadingProgress(), 1.0f);
    ASSERT_EQ(ZarvoGame::BallPool::Kept(), pool);

    Start(3);
    const std::vector<Ref<SceneObject>> lent = turret->listOfPoolingBullets;
    ASSERT_EQ(lent.size(), 500u);
    // Without a kept pool the turret makes 500 balls under the spawn point, so zero children here
    // means that it borrowed them.
    EXPECT_EQ(spawn->childCount(), 0) << "the level made no ball";
    turret->Shot();
    EXPECT_EQ(ActiveBalls(), 3);
    EXPECT_EQ(lent.back()->GetTransform().parent(), &keeper->GetTransform())
        << "a fired ball stays the pool's";

    // The level goes, a new one comes: same balls, all asleep again.
    Object::DestroyImmediate(&turret->GetSceneObject());
    Object::DestroyImmediate(&spawn->GetSceneObject());
    Start(3);
    // Sets are compared because firing reorders the list. Destroyed balls would show up as null in
    // both sets and still compare equal, which is why null is ruled out separately.
    std::set<SceneObject*> before, after;
    for (const auto& ball : lent) before.insert(ball.Get());
    for (const auto& ball : turret->listOfPoolingBullets) after.insert(ball.Get());
    EXPECT_EQ(after, before);
    EXPECT_FALSE(after.contains(nullptr));
    EXPECT_EQ(ActiveBalls(), 0);

    // A second pool (the game scene's, after the splash's) gives way to the kept one.
    const Ref<SceneObject> second = world.Create("BallPool");
    second->AddComponent<ZarvoGame::BallPool>();
    EXPECT_EQ(ZarvoGame::BallPool::Kept(), pool);
    EXPECT_FALSE(second) << "removed at once";
}

TEST_F(PlayerControllerTest, ATurretWithoutShootersPlaysTheSoundAndFiresNothing) {
    SetTutorialDone(true);
    // The panel has to exist before the level start, which is when the turret marks an upgrade as
    // finished.
    AddPanel();
    Start(0);
    EXPECT_EQ(Volleys(), 1);
    TapOnce();
    EXPECT_EQ(Volleys(), 2);
    EXPECT_EQ(ActiveBalls(), 0);
    EXPECT_EQ(turret->openShooterCount, 0);
    EXPECT_TRUE(panel->upgradeTwoIsDone) << "nothing left to open";
    // With no shooter to open or to place a ball at, both upgrades must return without changing
    // the count or the list.
    turret->UpgradeTwo();
    turret->UpgradeThree();
    EXPECT_EQ(turret->openShooterCount, 0);
    EXPECT_TRUE(turret->listOfAllInifinityBalls.empty());
}

// --- The upgrades ---------------------------------------------------------------------------

TEST_F(PlayerControllerTest, FirstLaunchStoresTheStartValuesAndLogsWhatItRestores) {
    // Capturing starts before the level does, since the lines of interest are written during the
    // level start.
    LogCapture log;
    Start(3);
    EXPECT_FLOAT_EQ(Preferences::GetFloat(PlayerController::upgradeCoolDownString), 1.5f);
    EXPECT_EQ(Preferences::GetInt(PlayerController::upgradeTarretString), 1);
    EXPECT_FALSE(Preferences::HasKey(PlayerController::upgradeInfinityString));
    EXPECT_FLOAT_EQ(turret->shootCooldown, 1.5f);
    EXPECT_EQ(turret->openShooterCount, 1);
    const std::vector<std::string> info = log.Texts(LogLevel::Info);
    const std::vector<std::string> expected{"1.5ShootCooldown1.5", "UpgradeTarret1", "InfinityBalls0"};
    // Searches for the three lines as an unbroken run in this order, so other info lines may come
    // before or after them.
    EXPECT_TRUE(std::search(info.begin(), info.end(), expected.begin(), expected.end()) != info.end());
}

TEST_F(PlayerControllerTest, UpgradeOneTwelveTimesReachesThreeTenthsAndTheLimit) {
    AddPanel();
    Start(1);
    // Created after Start() so that the log holds just the upgrade lines, one per call.
    LogCapture log;
    // Each call takes 0.1 s off the cooldown: 1.5 falls to 0.4 after eleven calls, still above the
    // limit, and to 0.3 with the twelfth.
    for (int i = 1; i <= 11; ++i) turret->UpgradeOne();
    EXPECT_GT(turret->shootCooldown, 0.3f);
    EXPECT_FALSE(panel->upgradeOneIsDone);
    turret->UpgradeOne();
    EXPECT_FLOAT_EQ(turret->shootCooldown, 0.3f);
    EXPECT_TRUE(panel->upgradeOneIsDone);
    EXPECT_FALSE(panel->upgradeOneButton->interactable());
    EXPECT_FLOAT_EQ(Preferences::GetFloat(PlayerController::upgradeCoolDownString), 0.3f);
    const std::vector<std::string> lines = log.Texts(LogLevel::Info);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines.front(), "1.4");
    EXPECT_EQ(lines.back(), "0.3");

    turret->UpgradeOne();
    EXPECT_FLOAT_EQ(turret->shootCooldown, 0.3f) << "never below the floor";
    EXPECT_TRUE(panel->upgradeOneIsDone);
}

struct StoredCooldownCase {
    float stored;
    float cooldown;
    bool done;
};

class StoredCooldown : public PlayerControllerTest,
                       public ::testing::WithParamInterface<StoredCooldownCase> {};

TEST_P(StoredCooldown, TheLevelStartRestoresItAndSetsTheLimit) {
    const StoredCooldownCase& c = GetParam();
    Preferences::SetFloat(PlayerController::upgradeCoolDownString, c.stored);
    // The flag starts out as the opposite of the expected result, so the test passes only if the
    // level start really writes it, to false as well as to true.
    AddPanel()->upgradeOneIsDone = !c.done;
    Start(1);
    EXPECT_FLOAT_EQ(turret->shootCooldown, c.cooldown);
    EXPECT_EQ(panel->upgradeOneIsDone, c.done);
    if (c.done) {
        EXPECT_FALSE(panel->upgradeOneButton->interactable());
    }
}

// A stored 0 counts as nothing stored and gives the starting 1.5. A stored 0.25 lies below the
// floor, so it is raised to 0.3 and counts as finished.
INSTANTIATE_TEST_SUITE_P(PlayerController, StoredCooldown,
                         ::testing::Values(StoredCooldownCase{0.0f, 1.5f, false},
                                           StoredCooldownCase{0.8f, 0.8f, false},
                                           StoredCooldownCase{0.3f, 0.3f, true},
                                           StoredCooldownCase{0.25f, 0.3f, true}));

TEST_F(PlayerControllerTest, UpgradeTwoOpensTheNextShooterUntilAllAreOpen) {
    SetTutorialDone(false);
    AddPanel();
    Start(3);
    ASSERT_EQ(turret->openShooterCount, 1);
    EXPECT_EQ(OpenShooters(), 1);
    // A hatch is the cover of a closed shooter: it is switched off for an open one and stays on
    // for the others.
    EXPECT_FALSE(turret->listOfHatcTransform[0]->GetSceneObject().activeSelf());
    EXPECT_TRUE(turret->listOfHatcTransform[1]->GetSceneObject().activeSelf());
    EXPECT_FALSE(panel->upgradeTwoIsDone);

    turret->UpgradeTwo();
    Transform& second = *turret->listOfAllShootingTransform[1];
    EXPECT_TRUE(second.GetSceneObject().activeSelf());
    EXPECT_TRUE(Near(second.localPosition(), {0.0f, 0.1f, 0.1f})) << "it slides out from inside";
    EXPECT_EQ(Preferences::GetInt(PlayerController::upgradeTarretString), 2);
    EXPECT_EQ(turret->listOfShootingTransform.size(), 2u);
    EXPECT_FALSE(panel->upgradeTwoIsDone);
    // The samples at 0.05, 0.15 and 0.45 s follow the opening in order: the hatch is still there,
    // then it is gone, then the shooter has reached its muzzle depth.
    world.StepSeconds(0.05);
    EXPECT_TRUE(turret->listOfHatcTransform[1]->GetSceneObject().activeSelf()) << "the hatch swings first";
    world.StepSeconds(0.1);
    EXPECT_FALSE(turret->listOfHatcTransform[1]->GetSceneObject().activeSelf());
    world.StepSeconds(0.3);
    EXPECT_TRUE(Near(second.localPosition(), {0.0f, 0.1f, kMuzzleDepth}));

    turret->UpgradeTwo();
    EXPECT_EQ(OpenShooters(), 3);
    EXPECT_TRUE(panel->upgradeTwoIsDone) << "the last one reaches the limit at once";
    EXPECT_FALSE(panel->upgradeTwoButton->interactable());
    EXPECT_EQ(Preferences::GetInt(PlayerController::upgradeTarretString), 3);

    // A call past the limit must add nothing to the count, the list of firing shooters or the
    // stored value, or a later level start would read a number the turret cannot have.
    turret->UpgradeTwo();
    EXPECT_EQ(turret->openShooterCount, 3);
    EXPECT_EQ(turret->listOfShootingTransform.size(), 3u);
    EXPECT_EQ(Preferences::GetInt(PlayerController::upgradeTarretString), 3);
    EXPECT_TRUE(panel->upgradeTwoIsDone);

    turret->Shot();
    EXPECT_EQ(ActiveBalls(), 3);
}

struct StoredShootersCase {
    int stored;
    int open;
    bool done;
};

class StoredShooters : public PlayerControllerTest,
                       public ::testing::WithParamInterface<StoredShootersCase> {};

TEST_P(StoredShooters, TheLevelStartOpensWhatIsStoredButNeverMoreThanTheTurretHas) {
    const StoredShootersCase& c = GetParam();
    Preferences::SetInt(PlayerController::upgradeTarretString, c.stored);
    // Inverted as in the cooldown cases, so that a level start that left the flag alone would
    // fail.
    AddPanel()->upgradeTwoIsDone = !c.done;
    Start(3);
    EXPECT_EQ(turret->openShooterCount, c.open);
    EXPECT_EQ(OpenShooters(), c.open);
    EXPECT_EQ(turret->listOfShootingTransform.size(), static_cast<std::size_t>(c.open));
    EXPECT_EQ(panel->upgradeTwoIsDone, c.done);
    if (c.done) {
        EXPECT_FALSE(panel->upgradeTwoButton->interactable());
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(turret->listOfHatcTransform[static_cast<std::size_t>(i)]->GetSceneObject().activeSelf(),
                  i >= c.open)
            << i;
}

// A stored 5 is cut to the three shooters present and counts as finished, while -2 opens none and
// leaves the upgrade available.
INSTANTIATE_TEST_SUITE_P(PlayerController, StoredShooters,
                         ::testing::Values(StoredShootersCase{2, 2, false}, StoredShootersCase{3, 3, true},
                                           StoredShootersCase{5, 3, true}, StoredShootersCase{-2, 0, false}));

TEST_F(PlayerControllerTest, EverlastingBallsAreRecreatedATenthApartOverAllShooters) {
    SetTutorialDone(false);
    Preferences::SetInt(PlayerController::upgradeInfinityString, 5);
    // Build() alone, because ballPower must be zero before the first everlasting ball is made in
    // the first frame.
    Build(3);
    turret->ballPower = 0.0f;  // the balls stay where they were made
    std::vector<int> madeAt;
    // Five balls at most 7 frames apart are done by frame 29, so 60 frames leave room to notice a
    // sixth.
    for (int frame = 0; frame < 60; ++frame) {
        world.Step();
        while (madeAt.size() < turret->listOfAllInifinityBalls.size()) madeAt.push_back(Time::frameCount());
    }
    ASSERT_EQ(madeAt.size(), 5u);
    EXPECT_EQ(madeAt.front(), 1) << "the first one at the level start";
    for (std::size_t i = 1; i < madeAt.size(); ++i) {
        // A tenth of a second is 6 frames; the seventh is allowed because summed frame times may
        // fall just short of it.
        EXPECT_GE(madeAt[i] - madeAt[i - 1], 6) << i;
        EXPECT_LE(madeAt[i] - madeAt[i - 1], 7) << i;
    }
    // Ball i comes from shooter i % 3. No shooter count is stored, so just the first shooter is
    // open, yet the balls are spread over the closed ones too.
    const int shooterOf[] = {0, 1, 2, 0, 1};
    for (std::size_t i = 0; i < 5; ++i) {
        BallController* ball = turret->listOfAllInifinityBalls[i].Get();
        ASSERT_NE(ball, nullptr);
        EXPECT_TRUE(ball->isInfinity);
        EXPECT_EQ(ball->GetTransform().parent(), spawn);
        const Transform& shooter =
            *turret->listOfAllShootingTransform[static_cast<std::size_t>(shooterOf[i])];
        EXPECT_TRUE(Near(ball->GetTransform().position(), shooter.position())) << i;
    }
    EXPECT_EQ(Preferences::GetInt(PlayerController::upgradeInfinityString), 5)
        << "re-creating does not count";

    // The bought ball comes from the first shooter; it does not carry on the cycle above, which
    // would have reached the third. Unlike the re-created balls it raises the stored count.
    turret->UpgradeThree();
    ASSERT_EQ(turret->listOfAllInifinityBalls.size(), 6u);
    EXPECT_EQ(Preferences::GetInt(PlayerController::upgradeInfinityString), 6);
    EXPECT_TRUE(Near(turret->listOfAllInifinityBalls.back()->GetTransform().position(),
                     turret->listOfAllShootingTransform[0]->position()));
    // Everlasting balls are made in addition to the 500 pooled ones and are not taken from them.
    EXPECT_EQ(spawn->childCount(), 500 + 6);
}

// --- Content ----------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, ACopyCarriesTheConfigurationWithReferencesIntoItself) {
    // The level start has not run, so the copy is compared with plain configuration and not with
    // values restored from the preferences.
    Build(2);
    turret->ballPower = 12.0f;
    turret->startShootCoolDown = 2.5f;
    turret->ballCount = 3;
    turret->endScale = glm::vec3(1.2f);
    turret->doTime = 0.15f;
    turret->angle = 9.0f;
    turret->isStop = true;
    SceneObject* copy = Instantiate(turret->GetSceneObject());
    const PlayerController& twin = *copy->GetComponent<PlayerController>();
    EXPECT_FLOAT_EQ(twin.ballPower, 12.0f);
    EXPECT_FLOAT_EQ(twin.startShootCoolDown, 2.5f);
    EXPECT_EQ(twin.ballCount, 3);
    EXPECT_EQ(twin.endScale, glm::vec3(1.2f));
    EXPECT_FLOAT_EQ(twin.doTime, 0.15f);
    EXPECT_FLOAT_EQ(twin.angle, 9.0f);
    EXPECT_TRUE(twin.isStop);
    EXPECT_EQ(twin.ballObject.Get(), ballTemplate);
    EXPECT_EQ(twin.spawnTransform.Get(), spawn) << "outside the copy: kept";
    // A reference to something inside the turret must lead to the copy's own part, found here by
    // its path. If it still led to the original, the copy would move and fire the other turret.
    EXPECT_EQ(twin.mainTurret.Get(), copy->GetTransform().Find("Body"));
    ASSERT_EQ(twin.listOfAllShootingTransform.size(), 2u);
    ASSERT_EQ(twin.listOfHatcTransform.size(), 2u);
    ASSERT_EQ(twin.listOfCanonParticles.size(), 2u);
    EXPECT_EQ(twin.listOfAllShootingTransform[1].Get(), copy->GetTransform().Find("Body/Mount 1/Shooter 1"));
    EXPECT_EQ(twin.listOfHatcTransform[0].Get(), copy->GetTransform().Find("Body/Mount 0/Hatch 0"));
    EXPECT_EQ(twin.listOfTurningRightLayers.size(), 2u);
    EXPECT_EQ(twin.listOfTurningLeftLayers.size(), 1u);
    // These methods are looked up by name, so renaming one without its registration makes the
    // lookup return null.
    for (const char* method :
         {"LevelStart", "Shot", "UpgradeOne", "UpgradeTwo", "UpgradeThree", "InfinityBallOpener"})
        EXPECT_NE(PlayerController::StaticType().FindMethod(method), nullptr) << method;
    Object::DestroyImmediate(copy);
}

}  // namespace
}  // namespace engine::testing
