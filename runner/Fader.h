#pragma once
// Makes an object's surfaces see-through while the follower camera's volume (tag
// "FollowerCam") is inside it, and opaque again when it leaves; the idle player fades what its
// ray meets the same way.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/MeshRenderer.h"

#include <vector>

namespace Game::Scripts::Play {

class Fader : public engine::Behaviour {
    RS_OBJECT(Fader, engine::Behaviour)
public:
    static constexpr const char* kFollowerCamTag = "FollowerCam";

    /// The root whose surfaces fade; empty: this object.
    engine::Ref<engine::Transform> container;

    /// Collects the active surfaces under the root, leaving out any whose object or children
    /// hold a particle effect or a 3D text label.
    void GetAllRenderers();
    void SetRendererAlpha0();
    void SetRendererAlpha1();
    /// Tweens every collected surface's own colour alpha to `alpha` over `duration` seconds.
    void SetAlpha(float alpha, float duration);

    const std::vector<engine::Ref<engine::MeshRenderer>>& renderers() const { return renderers_; }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    std::vector<engine::Ref<engine::MeshRenderer>> renderers_;
};

}  // namespace Game::Scripts::Play
