/*
 * Forwards settings and casts to the application's PhysicsWorld. Setters go through
 * WorldForSettings, which warns when there is no world, and those for gravity and layers check
 * their input first. Getters, casts and SyncTransforms use Existing() and quietly fall back to a
 * default, an empty result or nothing.
 */
#include "platform/physics/Physics.h"

#include "platform/base/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

bool ValidLayer(int layer) {
    return layer >= 0 && layer < LayerMask::kLayerCount;
}

// May return null after the warning, so callers must test the result before using it.
PhysicsWorld* WorldForSettings() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) Log::Warning("Physics settings need a running application; the change was ignored");
    return world;
}

}  // namespace

glm::vec3 Physics::gravity() {
    const PhysicsWorld* world = PhysicsWorld::Existing();
    return world ? world->gravity() : kDefaultGravity;
}

void Physics::SetGravity(const glm::vec3& gravity) {
    // One NaN or infinite component rejects the whole vector, since it would spread into the
    // velocity of every body that gravity acts on.
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        Log::Warning("Physics gravity must be finite; the change was ignored");
        return;
    }
    if (PhysicsWorld* world = WorldForSettings()) world->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Checked before the world is looked up, so a bad layer is reported even when no application
    // runs.
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Warning("IgnoreLayerCollision: layers are numbered 0 to 31, {} and {} were given", layerA,
                     layerB);
        return;
    }
    if (PhysicsWorld* world = WorldForSettings()) world->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // A bad layer gives false here without a warning, whereas LayerCollisionMatrix::Ignores gives
    // true for it.
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    const PhysicsWorld* world = PhysicsWorld::Existing();
    return world && world->GetIgnoreLayerCollision(layerA, layerB);
}

bool Physics::queriesHitTriggers() {
    const PhysicsWorld* world = PhysicsWorld::Existing();
    // Without a world the answer is true, the default of this setting.
    return !world || world->queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* world = WorldForSettings()) world->SetQueriesHitTriggers(hit);
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, std::int32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (!world) return std::nullopt;
    return world->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Linecast(const glm::vec3& start, const glm::vec3& end,
                                            std::int32_t layerMask, QueryTriggerInteraction triggers) {
    // The difference is passed on without normalising, so the world's Raycast has to cope with a
    // direction of any length. From the origin to (0, 3, 4) the distance is 5. Equal points give a
    // zero direction and distance 0; there is no special case for them here.
    const glm::vec3 delta = end - start;
    return Raycast(start, delta, glm::length(delta), layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, std::int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (!world) return {};
    return world->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::CapsuleCastAll(const glm::vec3& point1, const glm::vec3& point2,
                                                float radius, const glm::vec3& direction, float maxDistance,
                                                std::int32_t layerMask, QueryTriggerInteraction triggers,
                                                const Collider* ignore) {
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (!world) return {};
    // A null ignore is passed through and means that no collider is left out.
    return world->CapsuleCastAll(point1, point2, radius, direction, maxDistance, layerMask, triggers, ignore);
}

void Physics::SyncTransforms() {
    // No warning without a world: there is no simulation that could be out of date.
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->SyncTransforms();
}

}  // namespace engine
