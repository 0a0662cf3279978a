/*
 * Moves, turns and animates a character from the joystick. MoveAndRotate is the shared step, run
 * from Update for Translate and from FixedUpdate for PhysicsBody, so just one of the two callbacks
 * acts for a given movementType. It reads the stick, and if there is input and ground below, it
 * shortens or bends the step along walls, moves, then turns by a limited angle; the animator is
 * fed in either case. Position and rotation go to the rigid body when there is one to use,
 * otherwise to the transform.
 */
#include "runner/ThirdPersonMovement.h"

#include "framework/GameSettings.h"
#include "menus/InputManager.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Joystick.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Game::Scripts::Play::ThirdPerson {
namespace {

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
// The gap kept between the capsule and a wall, so the next sweep does not start inside it.
constexpr float kSkinWidth = 0.02f;
// Surfaces facing up more than this are ground, which the grounding ray looks after.
constexpr float kGroundNormalY = 0.7f;
// A step meets at most this many walls (a corner is two) before the rest is given up.
constexpr int kSlides = 3;

/// `input` scaled to length 1, or zero when it is too short to have a direction.
glm::vec3 Direction(const glm::vec3& input) {
    // Drops the strength of the push: a half-tilted stick moves the character as fast as a full
    // one.
    const float length = glm::length(input);
    return length > 0.00001f ? input / length : glm::vec3(0.0f);
}

/// The rotation whose forward axis points along `direction`, world up kept up.
glm::quat LookRotation(const glm::vec3& direction) {
    const float length = glm::length(direction);
    // Written as a negated test so that a NaN length also gives the identity rotation.
    if (!(length > 1e-6f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::quatLookAtLH(direction / length, kWorldUp);
}

}  // namespace

RS_DEFINE(ThirdPersonMovement, "Game.Scripts.Play.ThirdPerson") {
    type.Field("forwardSpeed", &ThirdPersonMovement::forwardSpeed)
        .Field("maxDegreeDelta", &ThirdPersonMovement::maxDegreeDelta)
        .Field("distanceToGround", &ThirdPersonMovement::distanceToGround)
        .Field("movementType", &ThirdPersonMovement::movementType)
        .Field("animator", &ThirdPersonMovement::animator);
}

void ThirdPersonMovement::Start() {
    if (const auto* settings = Game::Settings::GameSettings::Current()) {
        // The settings replace the values set on the component; those count only when there are no
        // settings.
        forwardSpeed = settings->thirdPersonForwardSpeed;
        maxDegreeDelta = settings->thirdPersonMaxDegreeDelta;
    } else {
        engine::Log::Warning(
            "ThirdPersonMovement: no GameSettings asset; keeping forwardSpeed {} and "
            "maxDegreeDelta {}",
            forwardSpeed, maxDegreeDelta);
    }
    physicsBody_ = GetComponent<engine::Rigidbody>();
    auto* input = ZarvoGame::Managers::InputManager::Instance();
    // A joystick created after the input manager woke is found by name and handed to it, so
    // that switching it on reaches the stick the character reads.
    if (!input->joystick) input->joystick = joystick();
    input->SetJoystickActive(true);
}

void ThirdPersonMovement::Update() {
    if (movementType == MovementType::Translate) MoveAndRotate();
}

void ThirdPersonMovement::FixedUpdate() {
    if (movementType == MovementType::PhysicsBody) MoveAndRotate();
}

// Looks first at the stick already held, then at the input manager's, then by name. The result is
// cached, but a failed search is repeated on the next call, so a stick that appears later is
// picked up; the warning is given once.
engine::Joystick* ThirdPersonMovement::joystick() {
    if (engine::Joystick* held = joystick_.Get()) return held;
    engine::Joystick* found = nullptr;
    if (auto* input = ZarvoGame::Managers::InputManager::Instance()) found = input->joystick.Get();
    if (!found) found = engine::Joystick::Find(kJoystickName);
    joystick_ = found;
    if (!found && !warnedNoJoystick_) {
        warnedNoJoystick_ = true;
        engine::Log::Warning(
            "ThirdPersonMovement: no joystick named \"{}\" on {}; the character stands still", kJoystickName,
            GetSceneObject().Name());
    }
    return found;
}

glm::vec3 ThirdPersonMovement::GetJoystickInput() {
    const engine::Joystick* stick = joystick();
    if (!stick) return glm::vec3(0.0f);
    return glm::vec3(stick->Horizontal(), 0.0f, stick->Vertical());
}

void ThirdPersonMovement::MoveAndRotate() {
    const glm::vec3 input = GetJoystickInput();
    // In the air the character neither moves nor turns by input.
    if (glm::length(input) > 0.0f && IsGrounded()) {
        MoveWith(input);
        RotateWith(input);
    }
    // Runs without input too, so the animator's values can settle back to zero.
    AnimateCharacterWith(input);
}

bool ThirdPersonMovement::IsGrounded() const {
    // The ray starts at the transform's position, so distanceToGround is measured from the
    // object's origin, not from the capsule's underside.
    return engine::Physics::Raycast(GetTransform().position(), -kWorldUp, distanceToGround).has_value();
}

bool ThirdPersonMovement::UsesBody() const {
    return movementType == MovementType::PhysicsBody && physicsBody_;
}

float ThirdPersonMovement::StepTime() const {
    return movementType == MovementType::Translate ? engine::Time::deltaTime()
                                                   : engine::Time::fixedDeltaTime();
}

// Collide and slide: sweeps the capsule along the step, stops short of the first wall, then sweeps
// the remainder along that wall, up to kSlides times. Returns the movement that fits, which may be
// zero.
glm::vec3 ThirdPersonMovement::UnblockedStep(const glm::vec3& step) const {
    const auto* capsule = GetComponent<engine::CapsuleCollider>();
    // Without an enabled, solid capsule there is nothing to sweep, so walls do not hold the step
    // back.
    if (!capsule || !capsule->isActiveAndEnabled() || capsule->isTrigger()) return step;
    const engine::Transform& transform = GetTransform();
    const glm::vec3 scale = glm::abs(transform.lossyScale());
    const float radius = capsule->radius() * std::max(scale.x, scale.z);
    // Distance from the centre to each end sphere's centre. At scale 1, height 2 and radius 0.5
    // give 0.5; a capsule no taller than its diameter gives 0, a plain sphere.
    const float half = std::max(0.0f, 0.5f * capsule->height() * scale.y - radius);
    const glm::vec3 centre = transform.TransformPoint(capsule->center());
    const glm::vec3 top = centre + kWorldUp * half, bottom = centre - kWorldUp * half;
    const engine::SceneObject& self = GetSceneObject();

    glm::vec3 moved(0.0f), remaining = step;
    for (int slide = 0; slide < kSlides; ++slide) {
        const float length = glm::length(remaining);
        if (length < 1e-6f) break;
        const glm::vec3 dir = remaining / length;
        std::optional<engine::RaycastHit> wall;
        // Each sweep starts where the last one ended, and reaches kSkinWidth further than the step
        // so that a wall just beyond it still keeps its gap. The loop takes the first hit that
        // passes the tests, so it relies on nearer hits coming first.
        for (const engine::RaycastHit& hit : engine::Physics::CapsuleCastAll(
                 top + moved, bottom + moved, radius, dir, length + kSkinWidth,
                 engine::Physics::kDefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore, capsule)) {
            const engine::Collider* collider = hit.collider();
            // Its own colliders, the ground, and what it already moves away from do not block.
            if (!collider || collider->GetTransform().IsChildOf(self.GetTransform())) continue;
            if (hit.normal.y > kGroundNormalY || glm::dot(hit.normal, dir) >= 0.0f) continue;
            wall = hit;
            break;
        }
        if (!wall) return moved + remaining;
        // A wall already closer than the skin gives 0, not a step backwards. With a step of 0.1
        // and a wall at 0.05, free is 0.03 and 0.07 is left to slide.
        const float free = std::clamp(wall->distance - kSkinWidth, 0.0f, length);
        moved += dir * free;
        // What is left of the step goes along the wall.
        glm::vec3 normal(wall->normal.x, 0.0f, wall->normal.z);
        // A surface facing straight up or down has no horizontal direction to slide along.
        if (glm::length(normal) < 1e-6f) break;
        normal = glm::normalize(normal);
        const glm::vec3 rest = dir * (length - free);
        // Removes the part pointing into the wall. For a rest of (0.07, 0, 0) and a normal of
        // (-0.707, 0, 0.707) the dot product is about -0.0495, leaving (0.035, 0, 0.035).
        remaining = rest - normal * glm::dot(rest, normal);
    }
    // Reached when the slides are used up or the remainder is negligible or cannot slide; what is
    // left of the step is dropped.
    return moved;
}

void ThirdPersonMovement::MoveWith(const glm::vec3& input) {
    const glm::vec3 step = UnblockedStep(Direction(input) * (forwardSpeed * StepTime()));
    engine::Transform& transform = GetTransform();
    if (UsesBody()) {
        physicsBody_->MovePosition(transform.position() + step);
        return;
    }
    if (movementType == MovementType::PhysicsBody && !warnedNoBody_) {
        warnedNoBody_ = true;
        engine::Log::Warning(
            "ThirdPersonMovement: {} moves by physics body but has none; moving its transform",
            GetSceneObject().Name());
    }
    // The step is in world axes, so it must not be turned by the character's own rotation.
    transform.Translate(step, engine::Space::World);
}

glm::quat ThirdPersonMovement::RotateTowards(const glm::quat& current, const glm::quat& target,
                                             float maxDegrees) {
    // The dot product is the cosine of half the angle between the rotations; the absolute value
    // treats q and -q alike.
    const float dot = std::abs(glm::dot(current, target));
    // Under about 0.16 degrees apart. Leaving here also keeps `angle` and sinTheta, both divisors
    // below, away from zero.
    if (dot > 0.999999f) return target;
    const float angle = glm::degrees(2.0f * std::acos(std::min(dot, 1.0f)));
    // The share of the turn allowed now: 90 degrees apart with maxDegrees 9 gives 0.1. The limit
    // of 1 stops it at the target.
    const float t = std::min(1.0f, maxDegrees / angle);
    // Shortest way round, as the unclamped spherical interpolation of the engine does.
    const glm::quat to = glm::dot(current, target) < 0.0f ? -target : target;
    const float theta = std::acos(std::min(dot, 1.0f));
    const float sinTheta = std::sin(theta);
    return glm::normalize(current * (std::sin((1.0f - t) * theta) / sinTheta) +
                          to * (std::sin(t * theta) / sinTheta));
}

void ThirdPersonMovement::RotateWith(const glm::vec3& input) {
    engine::Transform& transform = GetTransform();
    // Multiplying by the step time makes maxDegreeDelta a rate in degrees per second.
    const glm::quat turned =
        RotateTowards(transform.rotation(), LookRotation(input), maxDegreeDelta * StepTime());
    if (UsesBody()) {
        // Clears any spin the body has picked up, so that it does not add to the commanded turn.
        physicsBody_->SetAngularVelocity(glm::vec3(0.0f));
        physicsBody_->MoveRotation(turned);
        return;
    }
    transform.SetRotation(turned);
}

void ThirdPersonMovement::AnimateCharacterWith(const glm::vec3& input) {
    engine::Animator* controller = animator.Get();
    if (!controller) return;
    const glm::vec3 dir = Direction(input);
    const engine::Transform& transform = GetTransform();
    // Splits the world direction into the character's own axes: facing +z with the stick fully
    // right gives forward 0 and side 1. Off the ground both are 0.
    const float forwardAmount = IsGrounded() ? glm::dot(dir, transform.forward()) : 0.0f;
    const float sideAmount = IsGrounded() ? glm::dot(dir, transform.right()) : 0.0f;
    // The frame time, also from the physics step, where it reads the step.
    controller->SetFloat(kVelocityZ, forwardAmount, kAnimationDampTime, engine::Time::deltaTime());
    controller->SetFloat(kVelocityX, sideAmount, kAnimationDampTime, engine::Time::deltaTime());
}

}  // namespace Game::Scripts::Play::ThirdPerson
