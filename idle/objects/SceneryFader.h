#pragma once
// Scenery that fades out while it stands between the camera and the idle player: alpha 0.2
// over a second when the player's ray meets it, back to 1 when the ray leaves.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/MeshRenderer.h"

#include <vector>

namespace ZarvoGame::IdleSystem::Objects {

class SceneryFader : public engine::Behaviour {
    RS_OBJECT(SceneryFader, engine::Behaviour)
public:
    static constexpr float kFadedAlpha = 0.2f;
    static constexpr float kFadeSeconds = 1.0f;

    /// The renderers faded; empty takes every renderer on the object and its children.
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;

    void SetRendererAlpha0();
    void SetRendererAlpha1();

    void Awake() override;

private:
    void FadeTo(float alpha);
};

}  // namespace ZarvoGame::IdleSystem::Objects
