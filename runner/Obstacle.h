#pragma once
// Makes an obstacle's model move along waypoints, turn endlessly, swing, or stand still, by
// kind. The character reacts to obstacles through their "Obstacle" tag; this only animates.

#include "platform/core/Behaviour.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Ease.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Game::Scripts::Play::Obstacles {

/// Waypoint settings: local positions of the model, visited in order, then from the first again.
struct Moving {
    std::vector<glm::vec3> waypoints;

    static void Describe(engine::RecordFields<Moving>& r) { r.Field("waypoints", &Moving::waypoints); }
};

/// Turning settings: the axis of the endless half turn.
struct Rotating {
    enum class Angles : std::int32_t { X = 0, Y = 1, Z = 2 };
    Angles angles = Angles::X;

    static void Describe(engine::RecordFields<Rotating>& r) { r.Field("angles", &Rotating::angles); }
};

/// Swinging settings: the two ends of the swing about z, degrees.
struct Oscillation {
    float firstAngle = 0.0f;
    float lastAngle = 0.0f;

    static void Describe(engine::RecordFields<Oscillation>& r) {
        r.Field("firstAngle", &Oscillation::firstAngle).Field("lastAngle", &Oscillation::lastAngle);
    }
};

class Obstacle : public engine::Behaviour {
    RS_OBJECT(Obstacle, engine::Behaviour)
public:
    enum class Type : std::int32_t { Fixed = 0, Oscillation = 1, Moving = 2, Rotating = 3, Both = 4 };

    /// May be changed while running: the motion is set up again.
    Type type = Type::Fixed;
    engine::Ease easeType = engine::Ease::Linear;
    /// Seconds per leg (Moving), seconds per half turn (Rotating), cycles per second (Oscillation).
    float speed = 1.0f;
    /// The part that moves; may be changed while running.
    engine::Ref<engine::Transform> model;
    Moving moving;
    Rotating rotating;
    Oscillation oscillation;

    /// Starts the motion of `type`.
    void UpdateType();
    /// One leg towards the current target; the next starts when it completes.
    void MovingObstacleContent();
    /// The endless half turn about the chosen axis.
    void RotateObstacleContent();
    /// The swing for this frame.
    void OscillationObstacleContent();

    const glm::vec3& currentTargetPosition() const { return currentTargetPosition_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StopTweensOf(engine::Transform* target);
    /// Stores the model and type the motion now runs for.
    void Remember();

    glm::vec3 currentTargetPosition_{0.0f};
    engine::Ref<engine::Transform> currentModel_;
    Type currentType_ = Type::Fixed;
    // The swing keeps the model's authored tilt and heading and writes only its z angle.
    glm::vec2 swingBase_{0.0f};
    bool warnedNoWaypoints_ = false;
    bool warnedNoModel_ = false;
};

}  // namespace Game::Scripts::Play::Obstacles
