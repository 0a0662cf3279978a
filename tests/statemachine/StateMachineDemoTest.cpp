/*
 * Loads the demo scene by name in a headless world, runs one frame and checks that the builder
 * left a working Bob in the active scene, in his Start state and with one log line written.
 */
#include "app/StateMachineDemo.h"

#include "platform/core/Application.h"
#include "statemachine/Example/BobScript.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace ZarvoGame::FiniteStateMachineSystem::Example {
namespace {

TEST(StateMachineDemo, LoadedSceneHoldsARunningBob) {
    engine::testing::TestWorld world;
    // Created before the scene loads, so lines logged during loading count too.
    engine::LogCapture capture;
    engine::SceneManager& scenes = world.app().Scenes();
    scenes.RegisterScene("StateMachineDemo", BuildStateMachineDemo);

    ASSERT_TRUE(scenes.LoadScene("StateMachineDemo"));
    world.Step();

    auto* bob = engine::SceneObject::FindObjectOfType<BobScript>();
    // Stops the test here, as the checks below dereference bob.
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->GetSceneObject().Name(), "Bob");
    EXPECT_EQ(bob->GetSceneObject().scene(), &scenes.GetActiveScene()) << "built into the scene being loaded";
    EXPECT_EQ(scenes.GetActiveScene().name(), "StateMachineDemo");
    EXPECT_EQ(bob->CurrentState(), BobStates::Start);
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{"Starting Bob"});
}

}  // namespace
}  // namespace ZarvoGame::FiniteStateMachineSystem::Example
