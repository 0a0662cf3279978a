/*
 * Runs both kinds of ball from one flag. Start picks the look and, for an everlasting ball, loads
 * the speed held in the preferences; each physics step then restores that speed along whatever
 * direction the last bounce left. Collisions with the brick layer pass a hit to the wall, after
 * which a normal ball switches itself off. The speed buff writes back to the same preference, so
 * balls that start later pick it up.
 */
#include "shooter/BallController.h"

#include "hud/GamePanel.h"
#include "menus/ScreenPanel.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collision.h"
#include "platform/storage/Preferences.h"
#include "shooter/WallController.h"

#include <glm/geometric.hpp>

namespace ZarvoGame {
namespace {

using engine::Preferences;

// Below this speed a ball has no direction left to keep.
constexpr float kMinDirectionLength = 0.00001f;

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

RS_DEFINE(BallController, "ZarvoGame") {
    type.Field("ballCount", &BallController::ballCount)
        .Field("isInfinity", &BallController::isInfinity)
        .Field("wallLayer", &BallController::wallLayer_)
        .Field("meshRenderer", &BallController::meshRenderer)
        .Field("rb", &BallController::rb)
        .Field("_velocity", &BallController::velocity_)
        .Field("startVelocity", &BallController::startVelocity)
        .Field("infinityObj", &BallController::infinityObj)
        .Field("normalObj", &BallController::normalObj)
        .Method("SetActiveCloser", &BallController::SetActiveCloser)
        .Method("OnBuffThreeIsTriggered", &BallController::OnBuffThreeIsTriggered);
}

engine::Rigidbody* BallController::Body() const {
    if (engine::Rigidbody* body = rb.Get()) return body;
    return GetComponent<engine::Rigidbody>();
}

void BallController::Start() {
    SetShown(infinityObj, isInfinity);
    SetShown(normalObj, !isInfinity);
    if (!isInfinity) return;
    // Continuous detection keeps a fast ball from passing through a thin collider between two
    // physics steps.
    if (engine::Rigidbody* body = Body())
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    // A stored 0 counts as no speed yet: the first everlasting ball writes its start speed, and
    // later ones read what is there.
    if (Preferences::GetFloat(velocityString) == 0.0f) Preferences::SetFloat(velocityString, startVelocity);
    velocity_ = Preferences::GetFloat(velocityString);
}

void BallController::FixedUpdate() {
    if (!isInfinity) return;
    engine::Rigidbody* body = Body();
    if (!body) return;
    const glm::vec3 velocity = body->velocity();
    const float length = glm::length(velocity);
    // A ball that has come to rest has no direction and stays at rest.
    const glm::vec3 direction = length > kMinDirectionLength ? velocity / length : glm::vec3(0.0f);
    // Only the length changes: velocity (3, 0, 4) has length 5, and at speed 4 it becomes (2.4, 0,
    // 3.2).
    body->SetVelocity(direction * velocity_);
}

void BallController::OnCollisionEnter(const engine::Collision& collision) {
    // Anything but a brick only bounces the ball.
    if (collision.layer() != wallLayer_) return;
    engine::SceneObject* struck = collision.gameObject();
    // The layer alone is not enough: an object on it without a wall component takes no hit, and
    // the ball stays in play.
    WallController* wall = struck ? struck->GetComponent<WallController>() : nullptr;
    if (!wall) return;
    wall->BallHit();
    if (!isInfinity) SetActiveCloser();
}

void BallController::SetActiveCloser() {
    // Going back to the pool means only being switched off; the object is neither destroyed nor
    // moved here.
    GetSceneObject().SetActive(false);
}

void BallController::OnBuffThreeIsTriggered() {
    using Game::Scripts::UI::GamePanel;
    const GamePanel* panel = Game::Scripts::UI::ScreenPanel<GamePanel>::Get();
    if (!panel) {
        engine::Log::Warning("No game panel; the everlasting ball speed stays {}", velocity_);
        return;
    }
    // A bonus of 2 on a speed of 4 stores 6. This ball uses it from its next physics step if it is
    // everlasting.
    velocity_ += static_cast<float>(panel->buffInfinityBallSpeed);
    Preferences::SetFloat(velocityString, velocity_);
}

}  // namespace ZarvoGame
