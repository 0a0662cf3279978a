/*
 * Loads the state machine demo into a test world and compares the height of the figure's head
 * before and after T is pressed.
 */
#include "app/StateMachineDemo.h"
#include "platform/core/Scene.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

TEST(RagdollDemo, TheFigureCollapsesWhenTIsPressed) {
    TestWorld world;
    world.app().Scenes().RegisterScene("Demo", [](Scene& scene) { BuildStateMachineDemo(scene); });
    ASSERT_TRUE(world.app().Scenes().LoadScene("Demo"));
    world.Step(10);
    Transform* head = SceneObject::Find("Figure")->GetTransform().Find("Head");
    ASSERT_NE(head, nullptr);
    const float standing = head->position().y;
    // This second without input is the control: a head that sank by itself would otherwise pass
    // the later check for a fall.
    world.StepSeconds(1.0);
    EXPECT_NEAR(head->position().y, standing, 1e-3f) << "held up while animated";
    world.PressKey(KeyCode::T);
    world.StepSeconds(2.0);
    EXPECT_LT(head->position().y, standing - 0.5f) << "the head fell when the figure went limp";
}

}  // namespace
}  // namespace engine::testing
