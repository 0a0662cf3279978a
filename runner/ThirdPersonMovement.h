#pragma once
// A character steered by the on-screen joystick: it walks where the stick points and turns
// towards it at a limited rate, either every frame by its transform or every physics step by
// its body, and feeds its forward and sideways speed to the animator ("VelocityZ",
// "VelocityX"). It only moves while a short ray down finds ground, and its own capsule collider,
// swept along each step, stops it at walls and obstacles (it slides along them).

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {
class Animator;
class Joystick;
class Rigidbody;
}  // namespace engine

namespace Game::Scripts::Play::ThirdPerson {

class ThirdPersonMovement : public engine::Behaviour {
    RS_OBJECT(ThirdPersonMovement, engine::Behaviour)
public:
    enum class MovementType : std::int32_t {
        /// Moves and turns once per physics step through the body.
        PhysicsBody = 0,
        /// Moves and turns once per frame through the transform.
        Translate = 1
    };

    static constexpr const char* kVelocityZ = "VelocityZ";
    static constexpr const char* kVelocityX = "VelocityX";
    /// The name the joystick is found by when the input manager holds none.
    static constexpr const char* kJoystickName = "Movement";
    static constexpr float kAnimationDampTime = 0.1f;

    /// Units per second; taken from the game settings before the first frame.
    float forwardSpeed = 5.0f;
    /// Turn rate limit in degrees per second; taken from the game settings before the first frame.
    float maxDegreeDelta = 720.0f;
    /// Length of the downward grounding ray.
    float distanceToGround = 1.1f;
    MovementType movementType = MovementType::PhysicsBody;
    engine::Ref<engine::Animator> animator;

    /// A ray straight down of distanceToGround from the object's position meets something.
    bool IsGrounded() const;
    /// (horizontal axis, 0, vertical axis) of the joystick; zero without one.
    glm::vec3 GetJoystickInput();
    void MoveAndRotate();
    void MoveWith(const glm::vec3& input);
    void RotateWith(const glm::vec3& input);
    void AnimateCharacterWith(const glm::vec3& input);

    /// `step` cut short where the character's capsule would run into a solid collider, the rest
    /// slid along what it met; `step` itself without a capsule collider on the object.
    glm::vec3 UnblockedStep(const glm::vec3& step) const;

    /// The joystick the character reads: the input manager's, else the one named "Movement".
    engine::Joystick* joystick();

    /// `current` turned towards `target` by at most `maxDegrees`; within a hair of it, `target`.
    static glm::quat RotateTowards(const glm::quat& current, const glm::quat& target, float maxDegrees);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    /// The step this mode moves by: the frame time or the physics step.
    float StepTime() const;
    bool UsesBody() const;

    engine::Ref<engine::Rigidbody> physicsBody_;
    engine::Ref<engine::Joystick> joystick_;
    bool warnedNoJoystick_ = false;
    bool warnedNoBody_ = false;
};

}  // namespace Game::Scripts::Play::ThirdPerson
