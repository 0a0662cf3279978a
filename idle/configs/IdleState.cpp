/*
 * Looks up, grows and cleans the economy's saved state. Totals sit in a vector searched from the
 * front by asset identity; reading a total leaves the list alone, while TotalEntry appends what is
 * missing. Sanitize rebuilds the lists, keeping the first usable entry of each asset in its old
 * order.
 */
#include "idle/configs/IdleState.h"

#include <algorithm>
#include <cmath>

namespace ZarvoGame::IdleSystem::Configs {
namespace {

template <typename T>
void KeepFirstOfEach(std::vector<engine::Ref<T>>& list) {
    std::vector<engine::Ref<T>> kept;
    for (const auto& item : list)
        if (item.Get() && std::find(kept.begin(), kept.end(), item) == kept.end()) kept.push_back(item);
    list = std::move(kept);
}

}  // namespace

IdleState IdleState::DefaultState(const ItemRefs&) {
    return IdleState{};
}

void IdleState::ClearAll() {
    currencyTotals.clear();
    unlockedProducers.clear();
    unlockedUpgrades.clear();
    unlockedStorages.clear();
    offlineTimeString.clear();
    offlineSeconds = 0;
}

const CurrencyTotal* IdleState::FindTotal(const Scriptables::Currency* currency) const {
    for (const CurrencyTotal& entry : currencyTotals)
        if (entry.currency.Get() == currency) return &entry;
    return nullptr;
}

// The reference points into the vector, so a later call that appends can leave it dangling; finish
// with it before asking for another currency.
CurrencyTotal& IdleState::TotalEntry(Scriptables::Currency* currency) {
    for (CurrencyTotal& entry : currencyTotals)
        if (entry.currency.Get() == currency) return entry;
    return currencyTotals.emplace_back(CurrencyTotal{currency, 0.0f});
}

float IdleState::TotalOf(const Scriptables::Currency* currency) const {
    const CurrencyTotal* entry = FindTotal(currency);
    return entry ? entry->total : 0.0f;
}

void IdleState::Sanitize() {
    std::vector<CurrencyTotal> totals;
    for (CurrencyTotal entry : currencyTotals) {
        if (!entry.currency.Get()) continue;
        // A repeated currency is dropped, not summed: totals of 5 and then 7 leave 5.
        if (std::any_of(totals.begin(), totals.end(),
                        [&](const CurrencyTotal& kept) { return kept.currency == entry.currency; }))
            continue;
        // NaN is not below 0, so the sign test alone would let it through.
        if (!std::isfinite(entry.total) || entry.total < 0.0f) entry.total = 0.0f;
        totals.push_back(entry);
    }
    currencyTotals = std::move(totals);
    KeepFirstOfEach(unlockedProducers);
    KeepFirstOfEach(unlockedUpgrades);
    KeepFirstOfEach(unlockedStorages);
}

}  // namespace ZarvoGame::IdleSystem::Configs
