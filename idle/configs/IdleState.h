#pragma once
// The idle economy's saved state: totals per currency, the unlocked items in order of unlocking,
// and the offline-time bookkeeping. Saved whole under "IdleInventory".

#include "idle/scriptables/Currency.h"
#include "idle/scriptables/Producer.h"
#include "idle/scriptables/Storage.h"
#include "idle/scriptables/Upgrade.h"
#include "platform/core/FieldCodec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZarvoGame::IdleSystem::Configs {

struct ItemRefs;

/// One entry of the totals map.
struct CurrencyTotal {
    engine::Ref<Scriptables::Currency> currency;
    float total = 0.0f;

    static void Describe(engine::RecordFields<CurrencyTotal>& r) {
        r.Field("currency", &CurrencyTotal::currency).Field("total", &CurrencyTotal::total);
    }
};

struct IdleState {
    /// A map from currency to total, kept in order of first touch (the order the carried stack
    /// is rebuilt in). A currency never touched has no entry.
    std::vector<CurrencyTotal> currencyTotals;
    std::vector<engine::Ref<Scriptables::Producer>> unlockedProducers;
    std::vector<engine::Ref<Scriptables::Upgrade>> unlockedUpgrades;
    std::vector<engine::Ref<Scriptables::Storage>> unlockedStorages;
    /// The moment of the last save: the decimal text of a packed local date value (empty: unknown).
    std::string offlineTimeString;
    /// Whole seconds between the last save and the last load.
    std::int32_t offlineSeconds = 0;

    /// A new, empty state; the catalogue is not used.
    static IdleState DefaultState(const ItemRefs& references);
    void ClearAll();

    /// The entry of `currency`, or nullptr when it has none.
    const CurrencyTotal* FindTotal(const Scriptables::Currency* currency) const;
    /// The entry of `currency`, appended with 0 when missing.
    CurrencyTotal& TotalEntry(Scriptables::Currency* currency);
    /// The total of `currency`, 0 without an entry.
    float TotalOf(const Scriptables::Currency* currency) const;

    /// Bounds a state read from a file to what the economy can use: no empty or repeated
    /// entries, totals finite and not negative.
    void Sanitize();

    static void Describe(engine::RecordFields<IdleState>& r) {
        r.Field("currencyTotals", &IdleState::currencyTotals)
            .Field("unlockedProducers", &IdleState::unlockedProducers)
            .Field("unlockedUpgrades", &IdleState::unlockedUpgrades)
            .Field("unlockedStorages", &IdleState::unlockedStorages)
            .Field("offlineTimeString", &IdleState::offlineTimeString)
            .Field("offlineSeconds", &IdleState::offlineSeconds);
    }
};

}  // namespace ZarvoGame::IdleSystem::Configs
