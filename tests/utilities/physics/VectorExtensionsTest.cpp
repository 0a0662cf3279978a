/*
 * Checks vector helpers: replacing components, projecting points onto axes and lines, spotting
 * invalid numbers, and finding the launch velocity that carries a shot to a target. Expected
 * projections and velocities are worked out by hand and compared through a tolerant helper. Launch
 * velocities depend on the gravity set in the physics system, so those tests create a world first.
 * The last test closes the loop by flying a real body with the computed velocity and measuring
 * where it comes down.
 */
#include "utilities/VectorExtensions.h"

#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Time.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using ZarvoGame::Utilities::Extensions::VectorExtensions;

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    // Written as "within tolerance" and not as "not beyond it", so a NaN component makes a
    // comparison false and reports a failure.
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance
           << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST(VectorExtensions, ComponentsAreReplacedOrShiftedOnCopies) {
    const glm::vec3 v(1, 2, 3);
    const glm::vec2 w(1, 2);
    EXPECT_EQ(VectorExtensions::XY(v), glm::vec2(1, 2));
    EXPECT_EQ(VectorExtensions::WithX(v, 9), glm::vec3(9, 2, 3));
    EXPECT_EQ(VectorExtensions::WithY(v, 9), glm::vec3(1, 9, 3));
    EXPECT_EQ(VectorExtensions::WithZ(v, 9), glm::vec3(1, 2, 9));
    EXPECT_EQ(VectorExtensions::WithX(w, 9), glm::vec2(9, 2));
    EXPECT_EQ(VectorExtensions::WithY(w, 9), glm::vec2(1, 9));
    EXPECT_EQ(VectorExtensions::WithZ(w, 3), glm::vec3(1, 2, 3)) << "a 2-vector grows a z";
    EXPECT_EQ(VectorExtensions::WithAddX(v, 1), glm::vec3(2, 2, 3));
    EXPECT_EQ(VectorExtensions::WithAddY(v, 1), glm::vec3(1, 3, 3));
    EXPECT_EQ(VectorExtensions::WithAddZ(v, -1), glm::vec3(1, 2, 2));
    EXPECT_EQ(VectorExtensions::WithAddX(w, 1), glm::vec2(2, 2));
    EXPECT_EQ(VectorExtensions::WithAddY(w, 1), glm::vec2(1, 3));
    // The source vector still has its first values after the calls above.
    EXPECT_EQ(v, glm::vec3(1, 2, 3));
}

TEST(VectorExtensions, NearestPointsOnAxesAndLines) {
    // The direction is normalised to (0, 0, 1) and the dot product with the point is 5. With the
    // flag set, (0, 0, 2) is used as it is: the dot product is 10, and 10 times 2 gives 20.
    EXPECT_TRUE(Near(VectorExtensions::NearestPointOnAxis({0, 0, 2}, {1, 1, 5}), {0, 0, 5}));
    EXPECT_TRUE(Near(VectorExtensions::NearestPointOnAxis({0, 0, 2}, {1, 1, 5}, true), {0, 0, 20}))
        << "an unnormalised direction taken as normalised scales by its squared length";
    EXPECT_TRUE(Near(VectorExtensions::NearestPointOnAxis({0, 0, 0}, {1, 1, 5}), {0, 0, 0}));
    EXPECT_TRUE(Near(VectorExtensions::NearestPointOnAxis({0, 0, 0.000009f}, {1, 1, 5}), {0, 0, 0}))
        << "below 0.00001 is zero";
    EXPECT_TRUE(Near(VectorExtensions::NearestPointOnAxis({0, 0, -3}, {1, 1, 5}), {0, 0, 5}))
        << "either way along the axis";
    // The point is first taken relative to the point on the line: (3, 4, 0) - (0, 1, 0) = (3, 3,
    // 0). Its projection (3, 0, 0) is added back to give (3, 1, 0). A zero direction leaves just
    // the point on the line, as the last check shows.
    EXPECT_TRUE(Near(VectorExtensions::NearestPointOnLine({1, 0, 0}, {3, 4, 0}, {0, 1, 0}), {3, 1, 0}));
    EXPECT_TRUE(
        Near(VectorExtensions::NearestPointOnLine({2, 0, 0}, {3, 4, 0}, {0, 1, 0}, true), {12, 1, 0}));
    EXPECT_TRUE(Near(VectorExtensions::NearestPointOnLine({0, 0, 0}, {3, 4, 0}, {0, 1, 0}), {0, 1, 0}));
}

TEST(VectorExtensions, InvalidNumbersAreFound) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(VectorExtensions::IsNaNOrInfinity({1, inf, 0}));
    EXPECT_TRUE(VectorExtensions::IsNaNOrInfinity({-inf, 0, 0}));
    EXPECT_TRUE(VectorExtensions::IsNaNOrInfinity({0, 0, nan}));
    EXPECT_FALSE(VectorExtensions::IsNaNOrInfinity({1, 2, 3}));
    // The largest finite float is still a valid number, so a test by size alone would be wrong.
    EXPECT_FALSE(VectorExtensions::IsNaNOrInfinity({std::numeric_limits<float>::max(), 0, 0}));
}

TEST(VectorExtensions, ShootVelocityForKnownShots) {
    engine::testing::TestWorld world;
    struct Case {
        glm::vec3 from, to;
        float angle;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 10}, 45, {0, 7.0036f, 7.0036f}},
        {{0, 0, 0}, {10, 0, 0}, 45, {7.0036f, 7.0036f, 0}},
        {{0, 0, 0}, {-10, 0, 0}, 45, {-7.0036f, 7.0036f, 0}},
        {{0, 5, 0}, {0, 0, 10}, 45, {0, 5.7184f, 5.7184f}},  // a lower target needs less
        {{2, 1, 2}, {2, 1, 12}, 45, {0, 7.0036f, 7.0036f}},  // only offsets count
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(VectorExtensions::CalculateShootPhysics(c.from, c.to, c.angle), c.expected, 1e-3f));
    // A launch angle of zero is expected to give exactly the zero vector, so this comparison has
    // no tolerance.
    EXPECT_EQ(VectorExtensions::CalculateShootPhysics({0, 0, 0}, {0, 0, 10}, 0.0f), glm::vec3(0.0f));

    engine::Physics::SetGravity({0, 0, -4});  // only the length of gravity counts
    // Launch speed grows with the square root of gravity, so going from 9.81 to 4 multiplies both
    // parts by about 0.639. Gravity points along -z here, and the shot must still rise along +y.
    const float scale = std::sqrt(4.0f / 9.81f);
    EXPECT_TRUE(Near(VectorExtensions::CalculateShootPhysics({0, 0, 0}, {0, 0, 10}, 45),
                     {0, 7.0036f * scale, 7.0036f * scale}, 1e-3f));
}

TEST(VectorExtensions, UnreachableTargetsGiveInvalidNumbers) {
    engine::testing::TestWorld world;
    // At 45 degrees the launch line is only 10 up after 10 across, below the target's 20, so no
    // speed reaches it and the square root is taken of a negative number.
    EXPECT_TRUE(VectorExtensions::IsNaNOrInfinity(
        VectorExtensions::CalculateShootPhysics({0, 0, 0}, {0, 20, 10}, 45)));
    EXPECT_TRUE(
        VectorExtensions::IsNaNOrInfinity(VectorExtensions::CalculateShootPhysics({1, 1, 1}, {1, 1, 1}, 30)))
        << "0 / 0 for a target at the launch point";
    // At 60 degrees the launch line is about 17.3 up after 10 across, well above 5, so a real
    // speed exists.
    EXPECT_FALSE(VectorExtensions::IsNaNOrInfinity(
        VectorExtensions::CalculateShootPhysics({0, 0, 0}, {0, 5, 10}, 60)));
}

TEST(VectorExtensions, ShotFiredWithTheVelocityLandsOnTheTarget) {
    engine::testing::TestWorld world;
    engine::Time::SetFixedDeltaTime(
        0.002f);  // small steps: the integration error stays far below the tolerance
    const glm::vec3 target(3, -1, 4);
    engine::SceneObject* ball = world.Create("Ball");
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.05f);
    auto* body = ball->AddComponent<engine::Rigidbody>();
    body->SetVelocity(VectorExtensions::CalculateShootPhysics({0, 0, 0}, target, 60));
    // The target is sqrt(3² + 4²) = 5 away on the ground, in the direction (0.6, 0.8) that the
    // last check uses.
    const float horizontal = glm::length(glm::vec2(target.x, target.z));
    glm::vec3 before(0.0f), after(0.0f);
    // 2000 steps of 0.002 s cover 4 seconds, while the flight takes about 1.4. The limit ends the
    // loop if the ball never gets that far.
    for (int i = 0; i < 2000; ++i) {
        before = ball->GetTransform().position();
        world.Step(1, 0.002);
        after = ball->GetTransform().position();
        if (glm::length(glm::vec2(after.x, after.z)) >= horizontal) break;
    }
    // Height where the flight crosses the target's horizontal distance.
    const float d0 = glm::length(glm::vec2(before.x, before.z)),
                d1 = glm::length(glm::vec2(after.x, after.z));
    // The crossing falls between two steps, so the height is interpolated: with d0 = 4.998 and d1
    // = 5.002 it is the midpoint of the two heights.
    const float landedY = before.y + (after.y - before.y) * (horizontal - d0) / (d1 - d0);
    EXPECT_NEAR(landedY, target.y, 0.03f);
    EXPECT_NEAR(glm::dot(glm::normalize(glm::vec2(after.x, after.z)), glm::vec2(0.6f, 0.8f)), 1.0f, 1e-4f)
        << "heading towards the target";
}

}  // namespace
