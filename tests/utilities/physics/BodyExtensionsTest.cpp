/*
 * Exercises the helpers that change the constraint bits of a rigid body, first by reading the bits
 * and then by stepping a physics world. Freezing adds to the bits already set, unfreezing clears
 * just the given ones, and the "Only" form replaces them all. Each test gets a fresh world with
 * one ball, so no constraints carry over.
 */
#include "utilities/BodyExtensions.h"

#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using C = engine::RigidbodyConstraints;
using ZarvoGame::Utilities::Extensions::BodyExtensions;

class BodyExtensionsTest : public ::testing::Test {
protected:
    BodyExtensionsTest() {
        ball = world.Create("Ball");
        ball->AddComponent<engine::SphereCollider>();
        body = ball->AddComponent<engine::Rigidbody>();
    }
    engine::testing::TestWorld world;
    engine::SceneObject* ball;
    engine::Rigidbody* body;
};

TEST_F(BodyExtensionsTest, FlagsAreAddedReplacedAndCleared) {
    // The checks build on each other: each call starts from the bits that the one before it left.
    BodyExtensions::FreezeConstraints(*body, C::FreezePositionX, C::FreezeRotationY);
    EXPECT_EQ(body->constraints(), C::FreezePositionX | C::FreezeRotationY);
    BodyExtensions::FreezeConstraints(*body, C::FreezePositionZ);
    EXPECT_EQ(body->constraints(), C::FreezePositionX | C::FreezePositionZ | C::FreezeRotationY);
    BodyExtensions::UnfreezeConstraints(*body, C::FreezeRotationX);
    EXPECT_EQ(body->constraints(), C::FreezePositionX | C::FreezePositionZ | C::FreezeRotationY)
        << "clearing a flag that is not set changes nothing";
    BodyExtensions::UnfreezeConstraints(*body, C::FreezePositionX, C::FreezeRotationY);
    EXPECT_EQ(body->constraints(), C::FreezePositionZ);
    BodyExtensions::FreezeConstraintsOnly(*body, C::FreezeRotation);
    EXPECT_EQ(body->constraints(), C::FreezeRotation);
    BodyExtensions::UnfreezeConstraints(*body, C::FreezeRotationZ);
    EXPECT_EQ(body->constraints(), C::FreezeRotationX | C::FreezeRotationY) << "a combined flag is its bits";
    BodyExtensions::FreezeConstraintsOnly(*body);
    EXPECT_EQ(body->constraints(), C::None);
}

TEST_F(BodyExtensionsTest, FrozenAxisStopsTheFallAndUnfreezingLetsItGo) {
    world.Step(5, 0.02);
    BodyExtensions::FreezeConstraints(*body, C::FreezePositionY);
    // Clears the speed gained in the first five steps, so that the later fall starts from rest.
    body->SetVelocity({0, 0, 0});
    const float y = ball->GetTransform().position().y;
    world.Step(20, 0.02);
    // Exact comparison is intended: a frozen axis must not drift at all.
    EXPECT_EQ(ball->GetTransform().position().y, y);
    BodyExtensions::UnfreezeConstraints(*body, C::FreezePositionY);
    world.Step(20, 0.02);
    // 20 steps of 0.02 s are 0.4 s; from rest under ordinary gravity that is a fall of nearly 0.8,
    // well past 0.5.
    EXPECT_LT(ball->GetTransform().position().y, y - 0.5f);
}

}  // namespace
