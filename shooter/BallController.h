#pragma once
// A ball fired by the turret. A normal ball strikes one brick and goes back to the pool; an
// everlasting ball keeps a constant speed, bounces off everything and strikes brick after brick.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/MeshRenderer.h"

namespace ZarvoGame {

class BallController : public engine::Behaviour {
    RS_OBJECT(BallController, engine::Behaviour)
public:
    /// The shared speed of everlasting balls, kept across runs.
    static constexpr const char* velocityString = "velocity";

    int ballCount = 1;
    bool isInfinity = false;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::Rigidbody> rb;
    float velocity_ = 4.0f;
    float startVelocity = 4.0f;
    engine::Ref<engine::SceneObject> infinityObj;
    engine::Ref<engine::SceneObject> normalObj;

    /// Picks the look; an everlasting ball also takes the shared stored speed.
    void Start() override;
    /// Keeps an everlasting ball at its speed along its current direction.
    void FixedUpdate() override;
    /// A strike on a brick: one hit to it, and a normal ball goes back to the pool.
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// Sends a pooled ball back to the pool.
    void SetActiveCloser();
    /// The ball-speed buff: everlasting balls get faster, for good.
    void OnBuffThreeIsTriggered();

    /// The physics layer of the bricks.
    int wallLayer() const { return wallLayer_; }

private:
    /// The configured body, or the one on this object.
    engine::Rigidbody* Body() const;

    int wallLayer_ = 10;
};

}  // namespace ZarvoGame
