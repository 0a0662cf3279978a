/*
 * Drives a spline path and its follower in a test world and checks distances, poses, events and
 * warnings against worked values. The fixture creates a path object and rebuilds it from authored
 * points. Path tests then sample it by distance, while follower tests advance the world in frames,
 * 30 of them making half a second, and read where the rider ended up. A follower carries its
 * distance and playing state from one phase of a test to the next, so the order of the steps
 * matters.
 */
#include "platform/base/Log.h"
#include "platform/scene/SplineFollower.h"
#include "platform/scene/SplinePath.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class SplinePathTest : public ::testing::Test {
protected:
    // Rebuild comes after both fields are set because they are plain data, and the tests sample
    // the path straight after this call. The world owns the object, so the returned pointer is
    // good only while the fixture lives.
    SplinePath* Path(std::vector<glm::vec3> points, bool closed = false) {
        SceneObject* o = world.Create("Track");
        auto* path = o->AddComponent<SplinePath>();
        path->points = std::move(points);
        path->closed = closed;
        path->Rebuild();
        return path;
    }
    // Adds one per warning line that contains the text, so a line holding it twice still counts
    // once.
    static int Count(const LogCapture& log, const std::string& text) {
        int n = 0;
        for (const auto& line : log.Texts(LogLevel::Warning)) n += line.find(text) != std::string::npos;
        return n;
    }
    TestWorld world;
};

TEST_F(SplinePathTest, PassesThroughItsPointsAtAnEvenPace) {
    // Unevenly spaced points on a curve: equal distances must still give equal steps.
    SplinePath* path = Path({{0, 0, 0}, {0, 0, 2}, {3, 0, 10}, {0, 0, 25}, {-2, 0, 27}});
    const float length = path->Length();
    // The straight distance between the two end points is about 27.07, so a curve joining them
    // must be longer than 27.
    ASSERT_GT(length, 27.0f);
    EXPECT_NEAR(glm::length(path->Sample(0).position), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(path->Sample(length).position - glm::vec3(-2, 0, 27)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(path->Sample(length + 5).position - glm::vec3(-2, 0, 27)), 0.0f, 1e-3f)
        << "an open path clamps";
    const int steps = 200;
    const float step = length / steps;
    glm::vec3 previous = path->Sample(0).position;
    float nearestToMiddle = 1e9f;
    for (int i = 1; i <= steps; ++i) {
        const SplineSample s = path->Sample(step * static_cast<float>(i));
        // The 2% slack covers a chord being a little shorter than the stretch of curve it spans.
        EXPECT_NEAR(glm::length(s.position - previous), step, step * 0.02f) << "step " << i;
        EXPECT_NEAR(glm::length(s.tangent), 1.0f, 1e-4f);
        EXPECT_GT(glm::dot(s.tangent, glm::normalize(s.position - previous)), 0.99f)
            << "the tangent points ahead";
        // Samples need not land on the authored point, so the closest approach is kept and judged
        // after the loop.
        nearestToMiddle = std::min(nearestToMiddle, glm::length(s.position - glm::vec3(3, 0, 10)));
        previous = s.position;
    }
    // Samples lie one step apart along the curve, so a curve through the point has a sample within
    // about half a step of it.
    EXPECT_LT(nearestToMiddle, step) << "the curve passes through the authored point";
}

TEST_F(SplinePathTest, SamplesFollowTheObjectPoseAndAClosedPathWraps) {
    SplinePath* path = Path({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
    path->GetTransform().SetPosition({5, 1, 0});
    path->GetTransform().SetEulerAngles({0, 90, 0});
    const float length = path->Length();
    const SplineSample start = path->Sample(0);
    // The first point is the local origin, so the rotation leaves it in place and the sample
    // equals the object's position.
    EXPECT_NEAR(glm::length(start.position - glm::vec3(5, 1, 0)), 0.0f, 1e-4f);
    // Whole laps drop out: 2.25 lengths is two laps and a quarter, and -0.75 plus one lap is 0.25
    // as well.
    EXPECT_NEAR(glm::length(path->Sample(length * 2.25f).position - path->Sample(length * 0.25f).position),
                0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(path->Sample(-length * 0.75f).position - path->Sample(length * 0.25f).position),
                0.0f, 1e-3f);
    EXPECT_NEAR(start.tangent.y, 0.0f, 1e-4f);
    EXPECT_LT(start.tangent.z, -0.5f) << "local +x turned a quarter about y points along world -z";
}

TEST_F(SplinePathTest, TheFollowerPlaysPausesAndLoopsOrStops) {
    SplinePath* path = Path({{0, 0, 0}, {0, 0, 10}});
    SceneObject* rider = world.Create("Rider");
    auto* follower = rider->AddComponent<SplineFollower>();
    follower->path = path;
    follower->speed = 6.0f;
    world.Step(1);  // the first frame also moves
    // Rewinds after the warm-up frame so that the next 30 frames cover exactly 6 * 0.5 = 3 units.
    follower->SetDistance(0.0f);
    world.Step(30);  // half a second
    EXPECT_NEAR(rider->GetTransform().position().z, 3.0f, 1e-3f);
    EXPECT_NEAR(rider->GetTransform().forward().z, 1.0f, 1e-4f) << "faces the way it goes";
    follower->Pause();
    world.Step(30);
    EXPECT_NEAR(rider->GetTransform().position().z, 3.0f, 1e-3f);

    int ends = 0;
    follower->onEndReached.AddListener([&](const NoPayload&) { ++ends; });
    follower->Play();
    // Two seconds at speed 6 is 12 units, which from 3 would reach 15. The follower must stop at
    // 10, the path's end, and report it once although many frames remain.
    world.Step(120);
    EXPECT_NEAR(rider->GetTransform().position().z, 10.0f, 1e-3f);
    EXPECT_FALSE(follower->IsPlaying());
    EXPECT_EQ(ends, 1);

    follower->endMode = SplineFollower::EndMode::Loop;
    follower->SetDistance(9.0f);
    // The follower stopped at the end above, so it has to be started again. From 9 it travels 3
    // units to 12, which wraps on a path of length 10 to 2.
    follower->Play();
    world.Step(30);  // 3 units: past the end by 2
    EXPECT_NEAR(follower->distance, 2.0f, 1e-3f);
    EXPECT_TRUE(follower->IsPlaying());
}

TEST_F(SplinePathTest, ABadPathOrAMissingOneIsReportedOnceAndNothingMoves) {
    LogCapture log;
    // The capture already exists here, so a warning raised while the path is built is counted too.
    SplinePath* path = Path({{1, 2, 3}});
    EXPECT_FALSE(path->IsValid());
    EXPECT_EQ(path->Length(), 0.0f);
    // With a single point the sample is that point at any distance, here 4 on a path of length 0.
    EXPECT_EQ(path->Sample(4.0f).position, glm::vec3(1, 2, 3));
    SceneObject* onBad = world.Create("OnBadPath");
    onBad->AddComponent<SplineFollower>()->path = path;
    SceneObject* lost = world.Create("Lost");
    // A position away from the origin tells a follower that leaves its object alone from one that
    // resets it.
    lost->GetTransform().SetPosition({7, 0, 0});
    lost->AddComponent<SplineFollower>();
    // Twenty frames give a warning repeated per frame the chance to show up in the counts below.
    world.Step(20);
    EXPECT_EQ(Count(log, "needs at least two points"), 1);
    EXPECT_EQ(Count(log, "SplineFollower \"Lost\": no path"), 1);
    EXPECT_EQ(lost->GetTransform().position(), glm::vec3(7, 0, 0));
}

}  // namespace
}  // namespace engine::testing
