/*
 * Glides one carried unit to its slot and lets a loose one be picked up. Each update closes part
 * of the gap to smoothFollowPosition and freezes the item once it is near enough; setting a new
 * target does not wake a frozen item, UnFreeze does.
 */
#include "idle/objects/ResourceItem.h"

#include "idle/buildings/storages/PlayerStorage.h"
#include "idle/objects/IdlePlayer.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace ZarvoGame::IdleSystem::Objects {

RS_DEFINE(ResourceItem, "ZarvoGame.IdleSystem.Objects") {
    type.Field("currency", &ResourceItem::currency)
        .Field("followLerp", &ResourceItem::followLerp)
        .Field("rotationLerp", &ResourceItem::rotationLerp)
        .Field("transmissionTime", &ResourceItem::transmissionTime)
        .Field("minStopFollowDistance", &ResourceItem::minStopFollowDistance)
        .Field("isInOutside", &ResourceItem::isInOutside)
        .Field("isFrozen", &ResourceItem::isFrozen)
        .Field("smoothFollowPosition", &ResourceItem::smoothFollowPosition);
}

// Destroys the whole scene object at once, this component included, so the item must not be used
// after the call.
void ResourceItem::Delete() {
    engine::Object::DestroyImmediate(&GetSceneObject());
}

void ResourceItem::Delete(float delay) {
    engine::Object::Destroy(&GetSceneObject(), delay);
}

void ResourceItem::Start() {
    // Overwrites any stored isFrozen. A loose item has to start frozen or it would glide off
    // toward smoothFollowPosition.
    isFrozen = isInOutside;
}

void ResourceItem::Update() {
    if (isFrozen) return;
    engine::Transform& transform = GetTransform();
    // With followLerp 100, a 0.004 s frame covers 0.4 of the gap; a 0.02 s frame gives 2, clamped
    // to 1 so the item lands on the target without overshooting.
    const float t = std::clamp(followLerp * engine::Time::deltaTime(), 0.0f, 1.0f);
    const glm::vec3 position = transform.position();
    const glm::vec3 moved = position + (smoothFollowPosition - position) * t;
    transform.SetPosition(moved);
    if (glm::length(smoothFollowPosition - moved) < minStopFollowDistance) Freeze();
}

void ResourceItem::OnTriggerEnter(engine::Collider& other) {
    IdlePlayer* player = other.GetSceneObject().GetComponent<IdlePlayer>();
    if (!player || !isInOutside || !currency.Get()) return;
    Buildings::Storages::PlayerStorage* stack = player->storage.Get();
    if (!stack || stack->IsFull()) return;
    // Cleared before the hand-over, so another contact is turned away by the check above.
    isInOutside = false;
    stack->AddItem(this);
}

}  // namespace ZarvoGame::IdleSystem::Objects
