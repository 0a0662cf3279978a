#pragma once
// One carried unit of a currency: it glides to its slot in a stack, or lies loose in the world
// until a player picks it up.

#include "idle/scriptables/Currency.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

#include <glm/glm.hpp>

namespace ZarvoGame::IdleSystem::Objects {

class ResourceItem : public engine::Behaviour {
    RS_OBJECT(ResourceItem, engine::Behaviour)
public:
    engine::Ref<Scriptables::Currency> currency;
    float followLerp = 100.0f;
    /// No rule reads it.
    float rotationLerp = 10.0f;
    /// Seconds a transfer waits after moving this item; the delay before a consumed item goes.
    float transmissionTime = 0.1f;
    float minStopFollowDistance = 0.01f;
    /// Loose in the world, to be picked up.
    bool isInOutside = false;
    bool isFrozen = false;
    glm::vec3 smoothFollowPosition{0.0f};

    void SetSmoothFollowPosition(const glm::vec3& position) { smoothFollowPosition = position; }
    void Freeze() { isFrozen = true; }
    void UnFreeze() { isFrozen = false; }
    void Delete();
    void Delete(float delay);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace ZarvoGame::IdleSystem::Objects
