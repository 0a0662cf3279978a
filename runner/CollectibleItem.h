#pragma once
// The definition of one kind of pick-up: which currency it feeds and what it looks like.

#include "platform/content/ObjectTemplate.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

#include <cstdint>

namespace Game::Scripts::Play::Collectibles {

class CollectibleItem : public engine::DataAsset {
    RS_OBJECT(CollectibleItem, engine::DataAsset)
public:
    /// The kinds of pick-up, which are also the currencies.
    enum class Type : std::int32_t { None = 0, CollectibleType1 = 1 };
    enum class FactorType : std::int32_t { None = 0, Positive = 1, Negative = 2 };

    Type type = Type::None;
    FactorType factorType = FactorType::None;
    engine::Ref<engine::ObjectTemplate> objectTemplate;
};

}  // namespace Game::Scripts::Play::Collectibles
