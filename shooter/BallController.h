#pragma once
// A ball fired by the turret. A normal ball strikes one brick and goes back to the pool; an
// everlasting ball keeps a constant speed, bounces off everything and strikes brick after brick.

#include "platform/content/TypeRegistry.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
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
    float _velocity = 4.0f;
    float startVelocity = 4.0f;
    engine::Ref<engine::SceneObject> infinityObj;
    engine::Ref<engine::SceneObject> normalObj;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// Sends a pooled ball back to the pool.
    void SetActiveCloser();
    /// The ball-speed buff: everlasting balls get faster, for good.
    void OnBuffThreeIsTriggered();

    int wallLayer() const { return _wallLayer; }

private:
    int _wallLayer = 10;
};

}  // namespace ZarvoGame
