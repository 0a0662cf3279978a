#pragma once
// Casts a ray (or a line) on request and turns the results into enter, stay and exit
// notifications for the collider the ray meets. It remembers the last collider between casts,
// so an enter is always followed, on a later cast, by the matching exit.

#include "platform/content/Callbacks.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace ZarvoGame::Utilities {

class RayCaster : public engine::Behaviour {
    RS_OBJECT(RayCaster, engine::Behaviour)
public:
    /// Which axis of startTransform the ray follows.
    enum class Direction : std::int32_t { Forward = 0, Backward = 1, Up = 2, Down = 3 };

    Direction direction = Direction::Forward;
    engine::Ref<engine::Transform> startTransform;
    /// Where the line of CastLine ends.
    engine::Ref<engine::Transform> endTransform;
    /// World-space offset added to the ray's start (CastRay only).
    glm::vec3 offset{0.0f};
    float rayLength = 0.0f;
    std::int32_t layerMask = 0;
    engine::Callbacks<engine::Collider*> onRayEnter;
    engine::Callbacks<engine::Collider*> onRayStay;
    engine::Callbacks<engine::Collider*> onRayExit;

    /// Casts from startTransform (plus offset) along `direction`; true when a collider was met.
    bool CastRay();
    /// Casts the line from startTransform to endTransform; true when a collider was met.
    bool CastLine();
    /// `existingMask` with the bit of the named layer set; an unknown name (index -1) sets bit 31.
    static int GetLayerMask(std::string_view layerName, int existingMask = 0);

    /// The result of the last cast (names no collider when nothing was met).
    const engine::RaycastHit& lastHit() const { return hit_; }
    /// Start and direction of the last CastRay.
    const glm::vec3& lastOrigin() const { return origin_; }
    const glm::vec3& lastDirection() const { return direction_; }

private:
    glm::vec3 GetNormalizedDirection() const;
    void ProcessCollision(engine::Collider* currentCollider);
    void DoEvent(const engine::Callbacks<engine::Collider*>* action, engine::Collider* objCollider);
    bool Finish(const std::optional<engine::RaycastHit>& hit);

    engine::Ref<engine::Collider> previousCollider_;
    engine::RaycastHit hit_;
    glm::vec3 direction_{0.0f};
    glm::vec3 origin_{0.0f};
};

}  // namespace ZarvoGame::Utilities
