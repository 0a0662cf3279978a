/*
 * Runs ray and line casts and reports how the collider they meet changes from one cast to the
 * next. CastRay and CastLine query the physics system and pass the outcome to Finish, which stores
 * the hit and lets ProcessCollision compare its collider with previousCollider_. Both kinds of
 * cast share that one remembered collider, so mixing them on one object compares a ray's result
 * with a line's.
 */
#include "utilities/RayCaster.h"

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

namespace ZarvoGame::Utilities {

RS_DEFINE(RayCaster, "ZarvoGame.Utilities") {
    type.Field("direction", &RayCaster::direction)
        .Field("startTransform", &RayCaster::startTransform)
        .Field("endTransform", &RayCaster::endTransform)
        .Field("offset", &RayCaster::offset)
        .Field("rayLength", &RayCaster::rayLength)
        .Field("layerMask", &RayCaster::layerMask)
        .Field("onRayEnter", &RayCaster::onRayEnter)
        .Field("onRayStay", &RayCaster::onRayStay)
        .Field("onRayExit", &RayCaster::onRayExit);
}

// Dereferences startTransform without a test, so the caller must have checked it first, as CastRay
// does.
glm::vec3 RayCaster::GetNormalizedDirection() const {
    const engine::Transform& start = *startTransform;
    switch (direction) {
        case Direction::Backward:
            return -start.forward();
        case Direction::Up:
            return start.up();
        case Direction::Down:
            return -start.up();
        case Direction::Forward:
        default:
            return start.forward();
    }
}

bool RayCaster::CastRay() {
    // Returning before Finish leaves the last hit and the remembered collider as they were, so no
    // exit is sent.
    if (!startTransform) {
        engine::Log::Error("RayCaster on " + GetSceneObject().Name() + " has no startTransform to cast from");
        return false;
    }
    direction_ = GetNormalizedDirection();
    origin_ = startTransform->position() + offset;
    return Finish(engine::Physics::Raycast(origin_, direction_, rayLength, layerMask));
}

bool RayCaster::CastLine() {
    if (!startTransform || !endTransform) {
        engine::Log::Error("RayCaster on " + GetSceneObject().Name() +
                           " needs a startTransform and an endTransform to cast a line");
        return false;
    }
    return Finish(engine::Physics::Linecast(startTransform->position(), endTransform->position(), layerMask));
}

bool RayCaster::Finish(const std::optional<engine::RaycastHit>& hit) {
    // A miss becomes a default hit without a collider, so it takes the same path as a hit and can
    // still send the exit.
    hit_ = hit.value_or(engine::RaycastHit{});
    engine::Collider* met = hit_.collider();
    ProcessCollision(met);
    return met != nullptr;
}

// Casts that meet A, A, B and then nothing send enter A, stay A, exit A with enter B, and finally
// exit B.
void RayCaster::ProcessCollision(engine::Collider* currentCollider) {
    engine::Collider* previous = previousCollider_.Get();
    if (!currentCollider) {
        if (previous) DoEvent(&onRayExit, previous);
    } else if (currentCollider == previous) {
        DoEvent(&onRayStay, currentCollider);
    } else {
        if (previous) DoEvent(&onRayExit, previous);
        DoEvent(&onRayEnter, currentCollider);
    }
    previousCollider_ = engine::Ref<engine::Collider>(currentCollider);
}

void RayCaster::DoEvent(const engine::Callbacks<engine::Collider*>* action, engine::Collider* objCollider) {
    if (action) action->Invoke(objCollider);
}

int RayCaster::GetLayerMask(std::string_view layerName, int existingMask) {
    const int index = engine::LayerMask::NameToLayer(layerName);
    // The mask keeps the shift within 0 to 31, since shifting 32 bits by more is undefined. Index
    // 8 gives 256, and -1 wraps to all ones and gives 31.
    const std::uint32_t bit = 1u << (static_cast<std::uint32_t>(index) & 31u);
    return static_cast<int>(static_cast<std::uint32_t>(existingMask) | bit);
}

}  // namespace ZarvoGame::Utilities
