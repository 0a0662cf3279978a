#pragma once
// The amount held of one currency.

#include "platform/core/FieldCodec.h"
#include "runner/CollectibleItem.h"

#include <cstdint>

namespace Game::Scripts::Play::Collectibles {

struct CurrencyItem {
    CollectibleItem::Type type = CollectibleItem::Type::None;
    std::int32_t amount = 0;

    CurrencyItem() = default;
    /// An empty purse of `type`.
    explicit CurrencyItem(CollectibleItem::Type currencyType) : type(currencyType) {}

    static void Describe(engine::RecordFields<CurrencyItem>& r) {
        r.Field("type", &CurrencyItem::type).Field("amount", &CurrencyItem::amount);
    }
};

}  // namespace Game::Scripts::Play::Collectibles
