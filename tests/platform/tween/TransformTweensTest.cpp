/*
 * Runs tweens on rotation, position and scale and compares the results with values worked out by
 * hand. The transform tests start a tween on the fixture's transform or on another object's, step
 * the world and read the transform back. Punches and shakes are sampled at a finer step because
 * their swings would fall between quarter-second frames. Two tests skip the world and examine the
 * key lists from OffsetPaths directly. Linear easing is set wherever an exact value partway
 * through is expected, so that progress equals elapsed time over duration.
 */
#include "TweenFixture.h"

#include "platform/base/Random.h"
#include "platform/tween/OffsetPaths.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

namespace engine::testing {
namespace {

using TransformTweensTest = TweenFixture;

/// Heading of the forward axis about world up, degrees in (-180, 180].
float Yaw(const Transform& t) {
    const glm::vec3 f = t.forward();
    // Zero points along +Z and 90 along +X, so a turn of 270 degrees, whose forward is -X, reads
    // as atan2(-1, 0) = -90.
    return glm::degrees(std::atan2(f.x, f.z));
}

/// Difference of two headings, wrapped to [-180, 180).
float AngleBetween(float a, float b) {
    // Rounding can make a half turn read as 180 or as -180; their difference of 360 has remainder
    // 0, so both count as the same heading.
    return std::remainder(a - b, 360.0f);
}

TEST_F(TransformTweensTest, FastRotationTakesTheShortWayAndBeyond360TurnsInFull) {
    Tweens::Rotate(transform, {0, 270, 0}, 1.0f).SetEase(Ease::Linear);
    Step(2);
    EXPECT_NEAR(Yaw(*transform), -45.0f, 1e-3f) << "270 degrees is reached by turning back 90";
    Step(2);
    EXPECT_NEAR(Yaw(*transform), -90.0f, 1e-3f);

    SceneObject* wheel = world.Create("Wheel");
    Transform* w = &wheel->GetTransform();
    std::vector<float> yaws;
    // 720 degrees in one second is 90 per step of 0.125 s, so the eight readings go round twice.
    // Taking the short way would show no motion, because 720 degrees is the starting orientation.
    Tweens::LocalRotate(w, {0, 720, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    for (int i = 0; i < 8; ++i) {
        world.Step(1, 0.125);
        yaws.push_back(Yaw(*w));
    }
    const std::vector<float> expected = {90, 180, -90, 0, 90, 180, -90, 0};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(AngleBetween(yaws[i], expected[i]), 0.0f, 1e-2f) << i;
}

TEST_F(TransformTweensTest, RotationLoopsRestartFromTheirStart) {
    // Each pass turns 180 degrees in one second, so the middle of a pass stands at 90 degrees and
    // the up vector lies along the X axis. The absolute value below accepts either sign.
    Tweens::Rotate(transform, {0, 0, 180}, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
    Step(6);  // 1.5 s: halfway through the second pass
    const glm::vec3 up = transform->up();
    EXPECT_NEAR(std::abs(up.x), 1.0f, 1e-4f) << "a quarter turn about z";
    EXPECT_NEAR(up.y, 0.0f, 1e-4f);
}

TEST_F(TransformTweensTest, AddModesTurnAboutWorldOrOwnAxes) {
    transform->SetRotation(Transform::FromEuler({0, 90, 0}));
    SceneObject* other = world.Create("Other");
    Transform* o = &other->GetTransform();
    o->SetRotation(Transform::FromEuler({0, 90, 0}));
    // Both tweens last exactly one step, so the test sees their end and the default ease has no
    // influence on it.
    Tweens::Rotate(transform, {90, 0, 0}, 0.25f, RotateMode::WorldAxisAdd);
    Tweens::Rotate(o, {90, 0, 0}, 0.25f, RotateMode::LocalAxisAdd);
    Step();
    // Pitching about world X turns the forward (+X after the yaw) around X: it stays +X.
    EXPECT_NEAR(glm::distance(transform->forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
    // Pitching about its own X (world -Z after the yaw) points the forward straight down.
    EXPECT_NEAR(glm::distance(o->forward(), glm::vec3(0, -1, 0)), 0.0f, 1e-4f);
}

TEST_F(TransformTweensTest, JumpArcsOverTheLineAndLandsOnTheEnd) {
    transform->SetPosition({0, 1, 0});
    Tweens::Jump(transform, {4, 1, 0}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    Step(2);
    EXPECT_NEAR(glm::distance(transform->position(), glm::vec3(2, 3, 0)), 0.0f, 1e-5f)
        << "the top of the arc";
    Step();
    // The arc is a parabola, 4t(1 - t) of the height: at t = 0.75 that is 4 * 0.75 * 0.25 = 0.75,
    // so y is 1 + 1.5 = 2.5.
    EXPECT_NEAR(transform->position().y, 1.0f + 2.0f * 0.75f, 1e-5f);
    Step();
    EXPECT_EQ(transform->position(), glm::vec3(4, 1, 0));

    SceneObject* hopper = world.Create("Hopper");
    Transform* h = &hopper->GetTransform();
    // The two jumps share the one second, so each takes 0.5 s: the first peaks at 0.25 s and lands
    // at 0.5 s, with x halfway to 2.
    Tweens::LocalJump(h, {2, 0, 0}, 1.0f, 2, 1.0f).SetEase(Ease::Linear);
    Step();
    EXPECT_NEAR(h->localPosition().y, 1.0f, 1e-5f) << "top of the first of two jumps";
    Step();
    EXPECT_NEAR(h->localPosition().y, 0.0f, 1e-5f) << "touching down between the jumps";
    EXPECT_NEAR(h->localPosition().x, 1.0f, 1e-5f);
}

/// Samples a punch or shake over its length at a fine step.
template <typename F>
std::vector<glm::vec3> Sample(TestWorld& world, const Transform& t, F read, int frames) {
    std::vector<glm::vec3> samples;
    // 1/64 s is exact in binary, so 32 frames add up to exactly the 0.5 s used by the callers, and
    // the last sample shows the finished tween.
    for (int i = 0; i < frames; ++i) {
        world.Step(1, 1.0 / 64.0);
        samples.push_back(read(t));
    }
    return samples;
}

TEST_F(TransformTweensTest, PunchSwingsOutAndComesBackToTheStart) {
    transform->SetLocalScale(glm::vec3(2.0f));
    Tween punch = Tweens::PunchScale(transform, glm::vec3(1.0f), 0.5f, 10, 1.0f);
    const auto scales = Sample(
        world, *transform, [](const Transform& t) { return t.localScale(); }, 32);
    // Both start outside the range the scale can reach, so the first sample replaces them.
    float highest = 0.0f, lowest = 10.0f;
    for (const glm::vec3& s : scales) {
        highest = std::max(highest, s.x);
        lowest = std::min(lowest, s.x);
    }
    // The peak is 2 + 1 = 3, but a sample need not fall exactly on it, hence the wide tolerance.
    EXPECT_NEAR(highest, 3.0f, 0.1f) << "the first swing reaches the full punch";
    EXPECT_LT(lowest, 1.9f) << "with elasticity 1 it swings back past the start";
    EXPECT_EQ(scales.back(), glm::vec3(2.0f));
    EXPECT_FALSE(punch.IsActive());

    // Without elasticity it never goes below where it started.
    transform->SetLocalPosition(glm::vec3(0.0f));
    Tweens::PunchPosition(transform, {0, 1, 0}, 0.5f, 10, 0.0f);
    const auto positions = Sample(
        world, *transform, [](const Transform& t) { return t.localPosition(); }, 32);
    for (const glm::vec3& p : positions) EXPECT_GE(p.y, -1e-6f);
    EXPECT_EQ(positions.back(), glm::vec3(0.0f));
}

TEST_F(TransformTweensTest, PunchPathsSwingVibratoTimesPerSecondWithShrinkingSwings) {
    const auto keys = OffsetPaths::Punch({1, 0, 0}, 0.5f, 10, 0.5f);
    ASSERT_EQ(keys.size(), 7u);  // start, 5 swings, end
    // The strength falls by a fifth per swing (1, 0.8, 0.6, 0.4, 0.2), and the backward swings are
    // also multiplied by the elasticity 0.5, which gives -0.4 and -0.2.
    const std::vector<float> expected = {0.0f, 1.0f, -0.4f, 0.6f, -0.2f, 0.2f, 0.0f};
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_NEAR(keys[i].x, expected[i], 1e-6f) << i;
    // 0.1 s at 10 per second would be a single swing, so the minimum applies.
    EXPECT_EQ(OffsetPaths::SwingCount(0.1f, 10), 2) << "at least two swings";
}

TEST_F(TransformTweensTest, ShakeReturnsToItsStartAndRepeatsForASeed) {
    auto shake = [&](std::uint64_t seed) {
        transform->SetLocalPosition({0, 0, -10});
        // Seeding right before the tween is made puts the generator in the same state for each
        // call; without it the second shake would carry on from the first one's numbers.
        Random::Seed(seed);
        Tweens::ShakePosition(transform, 0.5f, 0.4f, 10, 90.0f, false, true);
        return Sample(
            world, *transform, [](const Transform& t) { return t.localPosition(); }, 32);
    };
    const auto first = shake(7);
    const auto again = shake(7);
    const auto other = shake(8);
    EXPECT_EQ(first, again) << "the same seed shakes the same way";
    EXPECT_NE(first, other);
    EXPECT_EQ(first.back(), glm::vec3(0, 0, -10));
    float largest = 0.0f;
    for (const glm::vec3& p : first) largest = std::max(largest, glm::distance(p, glm::vec3(0, 0, -10)));
    EXPECT_GT(largest, 0.2f);
    EXPECT_LE(largest, 0.4f + 1e-5f) << "never beyond the strength";
}

TEST_F(TransformTweensTest, ShakeDirectionsTurnByAtMostTheRandomness) {
    Random::Seed(3);
    const auto straight = OffsetPaths::Shake(glm::vec3(1.0f), 1.0f, 10, 0.0f, false);
    // Key 0 is the zero offset at the start and the last key is the return to it. Neither has a
    // direction to normalise, so the pairs run from keys 1 and 2 up to the last but one.
    for (std::size_t i = 2; i + 1 < straight.size(); ++i)
        EXPECT_NEAR(glm::dot(glm::normalize(straight[i]), glm::normalize(straight[i - 1])), -1.0f, 1e-4f)
            << "randomness 0 shakes back and forth on one line";
    const auto spread = OffsetPaths::Shake(glm::vec3(1.0f), 1.0f, 10, 30.0f, true);
    for (std::size_t i = 2; i + 1 < spread.size(); ++i) {
        // The previous direction is negated, so an exact reversal counts as a turn of 0. The clamp
        // is needed because rounding can push the dot product just past 1, where acos gives NaN.
        const float turn = glm::degrees(std::acos(
            std::clamp(glm::dot(glm::normalize(spread[i]), -glm::normalize(spread[i - 1])), -1.0f, 1.0f)));
        EXPECT_LE(turn, 30.0f + 1e-2f);
        EXPECT_LT(glm::length(spread[i]), glm::length(spread[i - 1])) << "fading out";
    }
}

TEST_F(TransformTweensTest, WorldMovesFollowParentsAndOneAxisMovesKeepTheOthers) {
    SceneObject* child = world.Create("Child", box);
    transform->SetPosition({10, 0, 0});
    Transform* c = &child->GetTransform();
    Tweens::LocalMoveZ(transform, 2.0f, 0.5f).SetEase(Ease::Linear);  // first, so the parent is placed first
    // The end is a world point, so the child's local position has to follow the parent: with the
    // parent at (20, 0, 2) it must end at (-20, 5, -2).
    Tweens::Move(c, {0, 5, 0}, 0.5f);
    Step();
    transform->SetLocalPosition({20, 0, transform->localPosition().z});  // someone else moves x meanwhile
    Step();
    EXPECT_EQ(transform->localPosition(), glm::vec3(20, 0, 2));
    EXPECT_NEAR(glm::distance(c->position(), glm::vec3(0, 5, 0)), 0.0f, 1e-5f)
        << "a world move ends at the world point even though the parent moved";
}

TEST_F(TransformTweensTest, SnappingRoundsToWholeUnits) {
    Tweens::LocalMove(transform, {3, 0, 0}, 1.0f, true).SetEase(Ease::Linear);
    Step();
    EXPECT_EQ(transform->localPosition().x, 1.0f);  // 0.75 rounds up
}

}  // namespace
}  // namespace engine::testing
