/*
 * Drives a model's lean and height from one animator float. The float is damped towards 1 and then
 * back to 0, one world step per frame, and the model's local rotation and position are read back.
 */
#include "platform/scene/Animator.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

TEST(AnimatorFloatDrive, ADampedSpeedLeansAndBobsTheModelAndRestingReturnsIt) {
    TestWorld world;
    SceneObject* model = world.Create("Model");
    model->GetTransform().SetLocalPosition({0, 0.5f, 0});
    auto* animator = model->AddComponent<Animator>();
    animator->unscaledTime = false;
    animator->floatDrives = {AnimatorFloatDrive{"VelocityZ", {12, 0, 0}, 0.2f, 3.0f}};
    world.Step();
    float highest = 0.5f;
    for (int frame = 0; frame < 60; ++frame) {
        // Sixty frames make one second, ten times the damping time of 0.1, so the value has
        // practically arrived.
        animator->SetFloat("VelocityZ", 1.0f, 0.1f, 1.0f / 60.0f);
        world.Step();
        highest = std::max(highest, model->GetTransform().localPosition().y);
    }
    EXPECT_NEAR(animator->GetFloat("VelocityZ"), 1.0f, 1e-3f) << "damped towards the target";
    EXPECT_NEAR(model->GetTransform().localEulerAngles().x, 12.0f, 0.1f) << "leans forward at full speed";
    EXPECT_GT(highest, 0.65f) << "and hops";
    // The hop adds at most 0.2 to the resting height of 0.5.
    EXPECT_LE(highest, 0.7f + 1e-4f);
    for (int frame = 0; frame < 90; ++frame) {
        animator->SetFloat("VelocityZ", 0.0f, 0.1f, 1.0f / 60.0f);
        world.Step();
    }
    EXPECT_NEAR(model->GetTransform().localEulerAngles().x, 0.0f, 0.05f);
    EXPECT_NEAR(model->GetTransform().localPosition().y, 0.5f, 1e-3f) << "back at rest";
}

}  // namespace
}  // namespace engine::testing
