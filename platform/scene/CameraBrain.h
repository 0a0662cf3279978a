#pragma once
// Sits on the main camera and moves it to the live virtual camera's pose after every other
// frame update, easing between poses for blendTime seconds when the live camera changes.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/VirtualCamera.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class CameraBrain : public Behaviour {
    RS_OBJECT(CameraBrain, Behaviour)
public:
    /// Length of the ease between two live cameras, seconds of game time; 0 cuts.
    float blendTime = 0.5f;

    /// The virtual camera the brain showed last, or null.
    VirtualCamera* ActiveCamera() const { return live_.Get(); }
    /// Whether an ease between two cameras is in progress.
    bool IsBlending() const { return blending_; }

    void LateUpdate() override;
    /// After every other LateUpdate, so followed targets have finished moving.
    int ExecutionOrder() const override { return 10000; }

private:
    void StartBlend();

    Ref<VirtualCamera> live_;
    bool hadCamera_ = false;
    bool blending_ = false;
    float blendElapsed_ = 0.0f;
    glm::vec3 blendFromPosition_{0.0f};
    glm::quat blendFromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
