/*
 * Turns a touch by the player into a currency gain, passing the value and type to the
 * CollectibleManager and then removing the object. The item definition is resolved once in Start,
 * and the pick-up itself does not need it.
 */
#include "runner/Collectible.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "runner/CollectibleManager.h"

namespace Game::Scripts::Play::Collectibles {

RS_DEFINE(Collectible, "Game.Scripts.Play.Collectibles") {
    type.Field("type", &Collectible::type)
        .Field("factorType", &Collectible::factorType)
        .Field("valueOfCollectible", &Collectible::valueOfCollectible)
        .Field("collectableItem", &Collectible::collectableItem);
}

void Collectible::Start() {
    // The definitions are listed so that an item's position is its type's value.
    const auto& items = CollectibleManager::Instance()->allCollectableItems;
    const auto index = static_cast<std::int64_t>(type);
    // The range check covers type values read from content: with two definitions, value 1 takes
    // the second, while -1 or 2 leaves the reference empty.
    collectableItem = index >= 0 && index < static_cast<std::int64_t>(items.size())
                          ? items[static_cast<std::size_t>(index)]
                          : engine::Ref<CollectibleItem>();
}

void Collectible::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetSceneObject().CompareTag(kPlayerTag)) return;
    CollectibleManager::Instance()->AddAmount(valueOfCollectible, type);
    // Destroys the whole scene object, not just this component.
    engine::Object::Destroy(&GetSceneObject());
}

}  // namespace Game::Scripts::Play::Collectibles
