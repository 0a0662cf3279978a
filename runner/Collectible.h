#pragma once
// A pick-up in the level: the character (tag "Player") entering its trigger adds its value to
// a currency and removes it.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "runner/CollectibleItem.h"

#include <cstdint>

namespace Game::Scripts::Play::Collectibles {

class Collectible : public engine::Behaviour {
    RS_OBJECT(Collectible, engine::Behaviour)
public:
    /// The tag of the character that picks things up.
    static constexpr const char* kPlayerTag = "Player";

    /// The currency the pick-up adds to.
    CollectibleItem::Type type = CollectibleItem::Type::None;
    CollectibleItem::FactorType factorType = CollectibleItem::FactorType::None;
    /// Added on pick-up.
    std::int32_t valueOfCollectible = 0;
    /// The item definition of `type`, looked up before the first frame.
    engine::Ref<CollectibleItem> collectableItem;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Game::Scripts::Play::Collectibles
