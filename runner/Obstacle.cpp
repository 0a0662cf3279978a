/*
 * Drives one transform by tween or by hand, depending on `type`. Start sets the motion up and
 * records the model and type it was set up for; Update compares the live fields with that record
 * and, on a difference, stops the old tweens and sets up afresh. Moving is a chain of single
 * tweens in which each completion picks and starts the next leg, turning is one looping tween, and
 * the swing is computed from the clock in Update.
 */
#include "runner/Obstacle.h"

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "utilities/VectorExtensions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Game::Scripts::Play::Obstacles {

using ZarvoGame::Utilities::Extensions::VectorExtensions;

RS_DEFINE(Obstacle, "Game.Scripts.Play.Obstacles") {
    type.Field("type", &Obstacle::type)
        .Field("easeType", &Obstacle::easeType)
        .Field("speed", &Obstacle::speed)
        .Field("model", &Obstacle::model)
        .Field("moving", &Obstacle::moving)
        .Field("rotating", &Obstacle::rotating)
        .Field("oscillation", &Obstacle::oscillation);
}

void Obstacle::Start() {
    UpdateType();
    Remember();
}

void Obstacle::Remember() {
    currentModel_ = model;
    currentType_ = type;
    // Without a model swingBase_ keeps its former value.
    if (const engine::Transform* m = model.Get()) {
        const glm::vec3 euler = m->eulerAngles();
        swingBase_ = glm::vec2(euler.x, euler.y);
    }
}

void Obstacle::UpdateType() {
    if (!model && type != Type::Fixed && !warnedNoModel_) {
        warnedNoModel_ = true;
        engine::Log::Warning("Obstacle \"{}\": no model to move; it stands still", GetSceneObject().Name());
    }
    switch (type) {
        case Type::Moving:
            MovingObstacleContent();
            break;
        case Type::Rotating:
            RotateObstacleContent();
            break;
        case Type::Both:
            MovingObstacleContent();
            RotateObstacleContent();
            break;
        case Type::Fixed:
        case Type::Oscillation:
            break;  // the swing runs every frame
    }
}

void Obstacle::MovingObstacleContent() {
    engine::Transform* target = model.Get();
    if (!target) return;
    engine::Tweens::LocalMove(target, currentTargetPosition_, speed, false)
        .SetEase(easeType)
        .OnComplete([this] {
            const auto& points = moving.waypoints;
            if (points.empty()) {
                // The first leg always heads for the origin; without waypoints there is nowhere next.
                if (!warnedNoWaypoints_) {
                    warnedNoWaypoints_ = true;
                    engine::Log::Warning(
                        "Obstacle \"{}\": a Moving obstacle has no waypoints; it stops at its origin",
                        GetSceneObject().Name());
                }
                return;
            }
            // The place in the path is found by comparing positions (within about 1e-5), not kept
            // as an index. With waypoints A and B: the origin matches neither, so next is 0 and A
            // follows; A gives 1, so B; B gives 2, past the end, so A again.
            auto found = std::find_if(points.begin(), points.end(), [this](const glm::vec3& p) {
                const glm::vec3 d = p - currentTargetPosition_;
                return glm::dot(d, d) < 1e-10f;
            });
            const std::size_t next =
                found == points.end() ? 0 : static_cast<std::size_t>(found - points.begin()) + 1;
            currentTargetPosition_ = next < points.size() ? points[next] : points[0];
            MovingObstacleContent();
        });
}

void Obstacle::RotateObstacleContent() {
    engine::Transform* target = model.Get();
    if (!target) return;
    const glm::vec3 zero(0.0f);
    glm::vec3 euler = zero;
    switch (rotating.angles) {
        case Rotating::Angles::X:
            euler = VectorExtensions::WithX(zero, 180.0f);
            break;
        case Rotating::Angles::Y:
            euler = VectorExtensions::WithY(zero, 180.0f);
            break;
        case Rotating::Angles::Z:
            euler = VectorExtensions::WithZ(zero, 180.0f);
            break;
    }
    engine::Tweens::Rotate(target, euler, speed, engine::RotateMode::Fast)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetEase(easeType);
}

void Obstacle::OscillationObstacleContent() {
    engine::Transform* target = model.Get();
    if (!target) return;
    const float t = engine::Time::time();
    // Maps the sine from -1..1 to 0..1. With speed 0.5 and angles -30 and 30: at t = 0 a is 0.5
    // and z is 0, at t = 0.5 a is 1 and z is 30, at t = 1.5 a is 0 and z is -30.
    float a = (std::sin(t * speed * std::numbers::pi_v<float> * 2.0f) + 1.0f) * 0.5f;
    a = std::clamp(a, 0.0f, 1.0f);
    const float z = oscillation.firstAngle + (oscillation.lastAngle - oscillation.firstAngle) * a;
    target->SetEulerAngles(glm::vec3(swingBase_.x, swingBase_.y, z));
}

void Obstacle::StopTweensOf(engine::Transform* target) {
    if (target) engine::Tweens::KillTweensOf(target, false);
}

void Obstacle::Update() {
    if (type == Type::Oscillation) OscillationObstacleContent();
    // Only these two fields restart the motion. Waypoints, speed and easeType are read again at
    // each new leg, but a running turn keeps the values it was created with.
    if (model == currentModel_ && type == currentType_) return;
    // A replaced model must not go on moving by itself.
    if (currentModel_ != model) StopTweensOf(currentModel_.Get());
    // Must come before UpdateType, or it would stop the tweens just created.
    // currentTargetPosition_ is not reset, so a restarted path heads for the target it had.
    StopTweensOf(model.Get());
    UpdateType();
    Remember();
}

void Obstacle::OnDestroy() {
    // The leg's completion callback captures `this`, so the tween must not outlive the component.
    StopTweensOf(model.Get());
}

}  // namespace Game::Scripts::Play::Obstacles
