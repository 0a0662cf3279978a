/*
 * Walks a joystick-driven character over a floor in both movement modes and checks speed, turning,
 * ground detection, collisions and the animator's gait values. The fixture registers the settings
 * before a character exists, because the character takes its speed from them ahead of its first
 * frame. A test makes a character, steps once to let it start, sets the stick's axes, and then
 * steps a known number of frames. With the fixed step, one frame is worth 0.08 units of walking or
 * 14.4 degrees of turning.
 */
#include "framework/GameSettings.h"
#include "menus/InputManager.h"
#include "platform/content/AssetDatabase.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Joystick.h"
#include "runner/ThirdPersonMovement.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::testing {
namespace {

using Game::Scripts::Play::ThirdPerson::ThirdPersonMovement;
using Game::Settings::GameSettings;
using MovementType = ThirdPersonMovement::MovementType;

/// A floor, the "Movement" joystick, settings of 4 units/s and 720 degrees/s, and a character
/// standing half a unit above the floor's top.
class ThirdPersonMovementTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;  // one physics step per frame

    void SetUp() override {
        auto settings = std::make_unique<GameSettings>();
        settings->thirdPersonForwardSpeed = 4.0f;
        settings->thirdPersonMaxDegreeDelta = 720.0f;
        AssetDatabase::Add("Resources/GameSettings", std::move(settings));
        floor = world.Create("Floor");
        // The box is 1 unit high and centred at -0.5, which puts its top at y = 0.
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        // The object is called "Stick", so the name "Movement" used to find the joystick comes
        // from the component, not from the scene object.
        stick = world.Create("Stick")->AddComponent<Joystick>();
    }
    void TearDown() override { AssetDatabase::Clear(); }

    // Type and animator are set before the first frame. The animator member is overwritten by each
    // call and so refers to the latest character; a test with several characters must read it
    // before making the next one.
    ThirdPersonMovement* Character(MovementType type, const glm::vec3& position = {0, 0.5f, 0}) {
        SceneObject* o = world.Create("Character");
        o->GetTransform().SetPosition(position);
        if (type == MovementType::PhysicsBody) {
            auto* body = o->AddComponent<Rigidbody>();
            // Kinematic, so gravity and contacts do not move the body; its motion comes from the
            // movement component.
            body->SetIsKinematic(true);
        }
        animator = o->AddComponent<Animator>();
        auto* movement = o->AddComponent<ThirdPersonMovement>();
        movement->movementType = type;
        movement->animator = animator;
        return movement;
    }
    static float YawOf(const ThirdPersonMovement* m) { return m->GetTransform().eulerAngles().y; }

    TestWorld world;
    SceneObject* floor = nullptr;
    Joystick* stick = nullptr;
    Animator* animator = nullptr;
};

TEST_F(ThirdPersonMovementTest, BothModesWalkWhereTheStickPointsAtTheSettingsSpeed) {
    for (MovementType type : {MovementType::Translate, MovementType::PhysicsBody}) {
        SCOPED_TRACE(static_cast<int>(type));
        ThirdPersonMovement* m = Character(type);
        world.Step(1, kStep);
        EXPECT_FLOAT_EQ(m->forwardSpeed, 4.0f) << "taken from the settings before the first frame";
        EXPECT_TRUE(stick->isActiveAndEnabled()) << "the character switches its joystick on";
        EXPECT_EQ(ZarvoGame::Managers::InputManager::Instance()->joystick.Get(), stick) << "found by name";

        stick->SetAxes({0.0f, 0.5f});  // half a push forward still walks at full speed
        world.Step(10, kStep);
        // Ten steps of 0.02 s at 4 units/s make 0.8 units. Half a push would give 0.4 if the
        // stick's deflection scaled the speed.
        EXPECT_NEAR(m->GetTransform().position().z, 10 * 0.02f * 4.0f, 1e-3f);
        EXPECT_NEAR(m->GetTransform().position().x, 0.0f, 1e-4f);
        EXPECT_GT(animator->GetFloat("VelocityZ"), 0.5f) << "walking forward drives the gait";
        EXPECT_NEAR(animator->GetFloat("VelocityX"), 0.0f, 1e-4f);

        stick->SetAxes({0.0f, 0.0f});
        const glm::vec3 stopped = m->GetTransform().position();
        // Position must hold from the moment the stick is released, while the gait value gets 0.4
        // s to ease out.
        world.Step(20, kStep);
        EXPECT_NEAR(glm::length(m->GetTransform().position() - stopped), 0.0f, 1e-4f)
            << "a stick at rest stands";
        EXPECT_LT(animator->GetFloat("VelocityZ"), 0.05f) << "and eases the gait back to 0";
        // Removes the character before the next mode runs, so two of them never share the stick
        // and the floor.
        Object::DestroyImmediate(&m->GetSceneObject());
    }
}

TEST_F(ThirdPersonMovementTest, TurnsAtMostTheRateLimitPerPhysicsStep) {
    ThirdPersonMovement* m = Character(MovementType::PhysicsBody);
    world.Step(1, kStep);
    stick->SetAxes({1.0f, 0.0f});  // to the right: a quarter turn away
    // 720 degrees/s * 0.02 s = 14.4 per step. Six steps reach 86.4, the seventh adds the remaining
    // 3.6 and not a full 14.4, and the eighth shows that the turn stays at 90.
    const float expected[] = {14.4f, 28.8f, 43.2f, 57.6f, 72.0f, 86.4f, 90.0f, 90.0f};
    for (float yaw : expected) {
        world.Step(1, kStep);
        EXPECT_NEAR(YawOf(m), yaw, 0.05f);
    }
    // The gait is measured relative to where the character faces, so a push to the world's right
    // counts as forward after the turn.
    EXPECT_GT(animator->GetFloat("VelocityZ"), 0.0f) << "once turned, the push is forward";
}

TEST_F(ThirdPersonMovementTest, RotateTowardsTakesATargetWithinTheToleranceExactly) {
    const glm::quat current = Transform::FromEuler({0, 0, 0});
    const glm::quat nearly = Transform::FromEuler({0, 0.1f, 0});  // dot ≈ 0.9999996
    // Even a limit of 0 degrees returns the target itself when it is this close, so the comparison
    // can be exact.
    EXPECT_EQ(ThirdPersonMovement::RotateTowards(current, nearly, 0.0f), nearly);
    // At 170 degrees the shorter way round is unambiguous, which it would not be at 180. A limit
    // of 30 gives 30, and a limit of 500 stops at 170.
    const glm::quat far = Transform::FromEuler({0, 170, 0});
    EXPECT_NEAR(Transform::ToEuler(ThirdPersonMovement::RotateTowards(current, far, 30.0f)).y, 30.0f, 1e-3f);
    EXPECT_NEAR(Transform::ToEuler(ThirdPersonMovement::RotateTowards(current, far, 500.0f)).y, 170.0f, 1e-3f)
        << "never past the target";
}

TEST_F(ThirdPersonMovementTest, WithoutGroundUnderItTheCharacterNeitherMovesNorTurns) {
    ThirdPersonMovement* m = Character(MovementType::Translate, {0, 2.0f, 0});  // 2 units up, ray 1.1
    m->GetSceneObject().AddComponent<CapsuleCollider>();  // the ray starts inside the character's own body
    // Starts the gait at 1, so a value near 0 at the end shows that it was driven down and did not
    // merely stay at its default.
    animator->SetFloat("VelocityZ", 1.0f);
    world.Step(1, kStep);
    stick->SetAxes({1.0f, 1.0f});
    world.Step(10, kStep);
    // The ray from y = 2 ends at 0.9, above the floor, and the character's own capsule must not
    // count as ground. At the default height of 0.5 the same ray would reach the floor.
    EXPECT_FALSE(m->IsGrounded());
    EXPECT_NEAR(glm::length(m->GetTransform().position() - glm::vec3(0, 2, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(YawOf(m), 0.0f, 1e-4f);
    EXPECT_LT(animator->GetFloat("VelocityZ"), 0.05f) << "the gait is driven to 0 in the air";
}

TEST_F(ThirdPersonMovementTest, ItsCapsuleStopsAtWallsAndSlidesAlongThemInBothModes) {
    // A wall across the way whose near face is at z = 2.5; the character's capsule has radius 0.4.
    SceneObject* wall = world.Create("Wall");
    wall->GetTransform().SetPosition({0, 1.5f, 3.0f});
    // The wall spans x from -20 to 20, so 8 units of walking cannot carry the character past its
    // end.
    wall->AddComponent<BoxCollider>()->SetSize({40, 3, 1});
    // A pick-up's trigger in the way is walked through.
    SceneObject* coin = world.Create("Coin");
    coin->GetTransform().SetPosition({0, 0.8f, 1.2f});
    auto* coinVolume = coin->AddComponent<BoxCollider>();
    // The coin reaches from z = 0.7 to 1.7. If it blocked the way, the capsule would stop with its
    // centre near 0.3, far short of the wall.
    coinVolume->SetSize({1, 1, 1});
    coinVolume->SetIsTrigger(true);
    // The centre of the capsule halts one radius before the wall's face, at z = 2.1.
    constexpr float kStopZ = 2.5f - 0.4f;
    struct Push {
        const char* name;
        glm::vec2 axes;
        float minX;  // how far along the wall it got
    };
    const Push pushes[] = {{"straight at the wall", {0, 1}, 0.0f}, {"at it slanting", {0.7f, 0.7f}, 2.0f}};
    for (MovementType type : {MovementType::Translate, MovementType::PhysicsBody}) {
        for (const Push& push : pushes) {
            SCOPED_TRACE(std::string(push.name) +
                         (type == MovementType::Translate ? ", per frame" : ", per step"));
            ThirdPersonMovement* m = Character(type, {0, 0.05f, 0});
            auto* capsule = m->GetSceneObject().AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.4f);
            capsule->SetHeight(1.6f);
            // Half the height of 1.6, so the capsule's bottom lies at the object's origin, 0.05
            // above the floor.
            capsule->SetCenter({0, 0.8f, 0});
            world.Step(1, kStep);
            stick->SetAxes(push.axes);
            world.Step(100, kStep);  // 8 units of walking
            const glm::vec3 at = m->GetTransform().position();
            EXPECT_LE(at.z, kStopZ + 1e-3f) << "never into the wall";
            EXPECT_GT(at.z, kStopZ - 0.1f) << "stopped at it, not before (and not by the coin)";
            EXPECT_GE(at.x, push.minX) << "the rest of a slanting push goes along the wall";
            EXPECT_NEAR(at.y, 0.05f, 1e-4f);
            stick->SetAxes({0, -1});
            // Ten steps are worth 0.8 units, enough to clear the 0.5 asked for. A half turn at
            // 14.4 degrees per step needs 13 steps, so the character must walk back before it has
            // finished turning.
            world.Step(10, kStep);
            EXPECT_LT(m->GetTransform().position().z, kStopZ - 0.5f) << "and it walks away freely";
            // The stick belongs to the fixture and outlives the character, so it is centred to let
            // the next character start at rest.
            stick->SetAxes({0, 0});
            Object::DestroyImmediate(&m->GetSceneObject());
        }
    }
}

TEST_F(ThirdPersonMovementTest, AMissingJoystickIsReportedOnceAndTheCharacterStands) {
    // Done before the character is made, so it finds no joystick from its first frame on.
    Object::DestroyImmediate(&stick->GetSceneObject());
    LogCapture log;
    ThirdPersonMovement* m = Character(MovementType::Translate);
    // Thirty frames give a repeated warning plenty of chances to appear; the count below must
    // still be 1.
    world.Step(30, kStep);
    int lines = 0;
    for (const auto& text : log.Texts(LogLevel::Warning))
        if (text.find("no joystick named \"Movement\"") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_NEAR(glm::length(m->GetTransform().position() - glm::vec3(0, 0.5f, 0)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::testing
