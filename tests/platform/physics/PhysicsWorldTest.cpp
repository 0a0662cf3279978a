// Components reach the world the application installed; an application that installed none runs
// without physics, and the log says so once.
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

TEST(PhysicsWorldTest, WithoutAnInstalledWorldNothingIsSimulatedAndTheLogSaysSoOnce) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    Application app;  // and no PhysicsWorld
    SceneObject::Create("Wall")->AddComponent<BoxCollider>();
    SceneObject* crate = SceneObject::Create("Crate");
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();

    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}).has_value());
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{
                  "Physics: no physics world is installed; colliders and bodies are not simulated"});
}

}  // namespace
}  // namespace engine::testing
