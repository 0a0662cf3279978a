#pragma once
// The catalogue of items the inventory's unlock pass visits, in list order.

#include "idle/scriptables/Currency.h"
#include "idle/scriptables/Producer.h"
#include "idle/scriptables/Storage.h"
#include "idle/scriptables/Upgrade.h"
#include "platform/core/FieldCodec.h"

#include <vector>

namespace ZarvoGame::IdleSystem::Configs {

struct ItemRefs {
    /// No rule reads it.
    std::vector<engine::Ref<Scriptables::Currency>> availableCurrencies;
    std::vector<engine::Ref<Scriptables::Producer>> availableProducers;
    std::vector<engine::Ref<Scriptables::Upgrade>> availableUpgrades;
    std::vector<engine::Ref<Scriptables::Storage>> availableStorages;
    /// No rule reads it: producer prices do not rise with purchases.
    float producerCostIncrease = 0.0f;

    static void Describe(engine::RecordFields<ItemRefs>& r) {
        r.Field("availableCurrencies", &ItemRefs::availableCurrencies)
            .Field("availableProducers", &ItemRefs::availableProducers)
            .Field("availableUpgrades", &ItemRefs::availableUpgrades)
            .Field("availableStorages", &ItemRefs::availableStorages)
            .Field("producerCostIncrease", &ItemRefs::producerCostIncrease);
    }
};

}  // namespace ZarvoGame::IdleSystem::Configs
