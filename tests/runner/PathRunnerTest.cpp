/*
 * Runs a small level from its template to the finish line: a follower moves along a track, the rig
 * trails it, swipes shift the character sideways, and hits shake the camera or end the level.
 * SetUp() registers settings and catalogue before it asks for the level manager, which then works
 * from them. Tests reach objects through the current level by path, start the run with
 * OnFirstTouch(), and step frames. Trigger contacts are simulated by calling the player's handler
 * directly.
 */
#include "framework/GameSettings.h"
#include "level/LevelFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SplineFollower.h"
#include "platform/scene/SplinePath.h"
#include "platform/scene/VirtualCamera.h"
#include "runner/MoveParent.h"
#include "runner/Player.h"
#include "runner/RelativeFollower.h"
#include "runner/VirtualCameraShake.h"

namespace engine::testing {
namespace {

using Game::Scripts::Play::MoveParent;
using Game::Scripts::Play::Player;
using Game::Scripts::Play::RelativeFollower;
using Game::Scripts::Play::VirtualCameraShake;
using Game::Settings::GameSettings;

/// A runner level: a straight track, its "Follower", the rig with the character and its
/// relative follower, an obstacle and the finish line.
class PathRunnerTest : public LevelFixture {
protected:
    // The order matters: the base set-up comes first because the channels and AddTemplate() belong
    // to it, and the manager comes last, once the settings, the catalogue, the camera and the
    // listener are in place.
    void SetUp() override {
        LevelFixture::SetUp();
        auto tuning = std::make_unique<GameSettings>();
        tuning->followerSpeed = 6.0f;
        tuning->relativeFollowDelay = 0.5f;
        // With a sensibility of 2 a swipe of 0.5 moves the target by 1 unit; swipes of 0.1 or less
        // in either direction are ignored, and the result stays within -3..3.
        tuning->relativeSwipeSensibility = 2.0f;
        tuning->relativeSwipeDeadZone = 0.1f;
        tuning->playerTransformClamp = {-3.0f, 3.0f};
        tuning->playerFollowDelay = 0.1f;
        settings =
            static_cast<GameSettings*>(AssetDatabase::Add("Resources/GameSettings", std::move(tuning)));

        auto catalogue = std::make_unique<LevelSettings>();
        ObjectTemplate* tpl = AddTemplate("Run");
        SceneObject* root = tpl->root();
        SceneObject* track = SceneObject::Create("Track", &root->GetTransform());
        // A straight line along z, so the distance travelled can be read directly from
        // position().z.
        track->AddComponent<SplinePath>()->points = {{0, 0, 0}, {0, 0, 100}};
        SceneObject* follower = SceneObject::Create("Follower", &root->GetTransform());
        follower->SetTag("Follower");
        follower->AddComponent<SplineFollower>()->path = track->GetComponent<SplinePath>();
        SceneObject* rig = SceneObject::Create("Rig", &root->GetTransform());
        rig->AddComponent<MoveParent>();
        SceneObject* relative = SceneObject::Create("RelativeFollower", &rig->GetTransform());
        relative->AddComponent<RelativeFollower>();
        SceneObject* character = SceneObject::Create("Character", &rig->GetTransform());
        Player* player = character->AddComponent<Player>();
        player->relativeFollower = &relative->GetTransform();
        SceneObject::Create("Model", &character->GetTransform());
        SceneObject* hazard = SceneObject::Create("Hazard", &root->GetTransform());
        hazard->SetTag("Obstacle");
        hazard->AddComponent<BoxCollider>();
        SceneObject* finish = SceneObject::Create("FinishLine", &root->GetTransform());
        finish->SetTag("Finish");
        finish->AddComponent<BoxCollider>();
        catalogue->allLevelTemplates.push_back(tpl);
        catalogue->editorSortedLevelTemplates.push_back(tpl);
        catalogue->InitFields();
        AssetDatabase::Add("Resources/LevelSettings", std::move(catalogue));

        // Made in the world and not under the template's root, so the camera is no part of the
        // level. The shake shares the object with the camera whose gains it drives.
        SceneObject* camera = world.Create("FollowerCamera");
        followerCamera = camera->AddComponent<VirtualCamera>();
        camera->AddComponent<VirtualCameraShake>();
        channels["BeforeSuccess"]->RegisterListener(&beforeSuccess);
        // Called for its effect: it brings the manager into being, and the following frame lets
        // the level start before a test looks at it.
        LevelManager::Instance();
        world.Step();
    }
    void TearDown() override {
        // Unregisters while the base fixture's channels still exist; the base TearDown() follows.
        channels["BeforeSuccess"]->UnregisterListener(&beforeSuccess);
        LevelFixture::TearDown();
    }

    // Asks the manager at each call instead of storing a pointer, so a helper call does not depend
    // on a level that has since been replaced.
    Level* level() { return LevelManager::Instance()->CurrentLevel(); }
    // The path starts below the level's own root, as in "Rig/Character/Model".
    Transform* Part(const std::string& path) { return level()->GetTransform().Find(path); }

    GameSettings* settings = nullptr;
    VirtualCamera* followerCamera = nullptr;
    Counter beforeSuccess;
};

TEST_F(PathRunnerTest, TheLevelFindsItsCharacterAndTheRigWaitsForTheFirstTouch) {
    Player* player = level()->player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetSceneObject().Name(), "Character");
    EXPECT_EQ(player->characterModel(), Part("Rig/Character/Model"));
    auto* follower = Part("Follower")->GetSceneObject().GetComponent<SplineFollower>();
    EXPECT_FLOAT_EQ(follower->speed, 6.0f) << "the settings' speed";
    EXPECT_FALSE(follower->IsPlaying()) << "paused until the level starts";
    // Thirty frames without a touch, to show that the rig stays put for as long as the follower is
    // paused.
    world.Step(30);
    EXPECT_NEAR(Part("Rig")->position().z, 0.0f, 1e-4f);

    level()->OnFirstTouch();
    // Sixty frames are one second, so the follower covers 6 units, or 0.1 per frame. A rig that
    // halves the gap per frame settles 0.1 behind, or 0.2 if it moves before the follower; both
    // lie within the 0.3 allowed.
    world.Step(60);
    EXPECT_TRUE(follower->IsPlaying());
    const float followerZ = Part("Follower")->position().z;
    EXPECT_NEAR(followerZ, 6.0f, 0.2f);
    const float rigZ = Part("Rig")->position().z;
    EXPECT_LT(rigZ, followerZ) << "the rig trails";
    EXPECT_GT(rigZ, followerZ - 0.3f) << "by half the gap per frame";
}

TEST_F(PathRunnerTest, SwipesBeyondTheDeadZoneMoveTheRelativeFollowerWithinTheClamp) {
    auto* relative = Part("Rig/RelativeFollower")->GetSceneObject().GetComponent<RelativeFollower>();
    // The cases build on one another. Swipes of 0.1 and -0.1 sit on the edge of the dead zone and
    // do nothing; 0.5 * 2 gives 1.0; -0.2 * 2 brings that to 0.6; 5 * 2 would reach 10.6 and is
    // clamped to 3; -9 * 2 is clamped to -3. The dead zone is a threshold and is not subtracted
    // from larger swipes.
    const struct {
        float swipe, x;
    } cases[] = {{0.1f, 0.0f}, {-0.1f, 0.0f}, {0.5f, 1.0f}, {-0.2f, 0.6f}, {5.0f, 3.0f}, {-9.0f, -3.0f}};
    for (const auto& c : cases) {
        relative->TranslatePosition({c.swipe, 7.0f});
        EXPECT_NEAR(relative->GetTransform().localPosition().x, c.x, 1e-5f) << c.swipe;
    }
    EXPECT_EQ(relative->GetTransform().localPosition().y, 0.0f) << "the vertical drag is ignored";

    // Swipes move the target at once, but the character approaches it over time, so the level is
    // started and given a second to close the 3 units.
    level()->OnFirstTouch();
    world.Step(60);
    EXPECT_NEAR(Part("Rig/Character")->localPosition().x, -3.0f, 0.01f) << "the character catches up";
}

TEST_F(PathRunnerTest, ObstaclesShakeEveryTimeAndTheFinishEndsARunningLevelOnce) {
    Player* player = level()->player();
    auto* hazard = Part("Hazard")->GetSceneObject().GetComponent<BoxCollider>();
    auto* finish = Part("FinishLine")->GetSceneObject().GetComponent<BoxCollider>();
    level()->OnFirstTouch();
    world.Step();
    player->OnTriggerEnter(*hazard);
    EXPECT_EQ(followerCamera->amplitudeGain, 5.0f);
    EXPECT_EQ(followerCamera->frequencyGain, 5.0f);
    // Read before another frame runs, so the timer still holds the full length of the shake.
    EXPECT_FLOAT_EQ(VirtualCameraShake::Instance()->shakeTimer(), 0.1f);

    player->OnTriggerEnter(*finish);
    EXPECT_EQ(level()->state, Level::State::BeforeSuccess);
    EXPECT_EQ(beforeSuccess.raised, 1);
    player->OnTriggerEnter(*finish);
    EXPECT_EQ(beforeSuccess.raised, 1) << "an ended level is not finished again";

    // Twenty frames, about 0.33 s, outlast the 0.1 s shake. The gain has dropped to 0 by then, so
    // a value of 5 must come from the new hit.
    world.Step(20);
    player->OnTriggerEnter(*hazard);
    EXPECT_EQ(followerCamera->amplitudeGain, 5.0f) << "after the finish too";
    // Taken after the finish and compared exactly, so even a slow drift of the rig would fail.
    const glm::vec3 rig = Part("Rig")->position();
    world.Step(20);
    EXPECT_EQ(Part("Rig")->position(), rig) << "a finished level's rig stops";
}

}  // namespace
}  // namespace engine::testing
