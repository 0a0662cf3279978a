/*
 * Keeps the running currency amounts in one list and moves them to and from the preferences store.
 * Lookups go through GetCurrencyAddIfNotExists, which fills or extends the list on demand, so
 * callers need not wait for Start. Gains and losses raise the change channel, while storing and
 * reading back invoke the bar refresh instead. Amounts reach the store only when
 * SetTotalCollectibleCount is called.
 */
#include "runner/CollectibleManager.h"

#include "platform/base/EnumReflection.h"
#include "platform/base/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/storage/Preferences.h"
#include "utilities/ListExtensions.h"
#include "utilities/TypeExtensions.h"

#include <algorithm>

namespace Game::Scripts::Play::Collectibles {
namespace {

using ZarvoGame::Utilities::Extensions::ListExtensions;
using ZarvoGame::Utilities::Extensions::TypeExtensions;

int AmountOf(const CurrencyItem& item) {
    return item.amount;
}

}  // namespace

RS_DEFINE(CollectibleManager, "Game.Scripts.Play.Collectibles") {
    RegisterSingletonFields(type);
    type.Field("currencies", &CollectibleManager::currencies)
        .Field("allCollectableItems", &CollectibleManager::allCollectableItems)
        .Field("onCurrencyChange", &CollectibleManager::onCurrencyChange)
        .Field("collectibleBarRefresh", &CollectibleManager::collectibleBarRefresh)
        .Method("SetTotalCollectibleCount", &CollectibleManager::SetTotalCollectibleCount)
        .Method("GetTotalCollectibleCount", &CollectibleManager::GetTotalCollectibleCount);
}

void CollectibleManager::Start() {
    InitCurrencies();
}

float CollectibleManager::GetCollectibleType1Amount() {
    // A float holds whole numbers exactly only up to 16,777,216; larger amounts may be rounded.
    return static_cast<float>(GetCurrencyAddIfNotExists(CollectibleItem::Type::CollectibleType1).amount);
}

std::vector<CurrencyItem> CollectibleManager::NamedCurrencies() const {
    std::vector<CurrencyItem> named;
    // None can get an entry through a lookup, for instance when a listed definition has that type,
    // so it is filtered out before amounts are compared.
    std::copy_if(currencies.begin(), currencies.end(), std::back_inserter(named),
                 [](const CurrencyItem& item) { return item.type != CollectibleItem::Type::None; });
    return named;
}

CurrencyItem CollectibleManager::MaxCurrencyItem() const {
    // The result is a copy, so changing it leaves the stored amount alone.
    return ListExtensions::MaxElement(NamedCurrencies(), AmountOf);
}

CurrencyItem CollectibleManager::MinCurrencyItem() const {
    return ListExtensions::MinElement(NamedCurrencies(), AmountOf);
}

void CollectibleManager::InitCurrencies() {
    // A list that already has entries, such as one set in content, is left as it is; types it
    // lacks are appended when first asked for.
    if (!currencies.empty()) return;
    for (CollectibleItem::Type type : TypeExtensions::Values<CollectibleItem::Type>())
        if (type != CollectibleItem::Type::None) currencies.emplace_back(type);
}

CurrencyItem& CollectibleManager::GetCurrencyAddIfNotExists(CollectibleItem::Type collectableType) {
    // A pick-up before the manager's first frame finds the list still empty.
    InitCurrencies();
    auto found = std::find_if(currencies.begin(), currencies.end(),
                              [&](const CurrencyItem& item) { return item.type == collectableType; });
    if (found != currencies.end()) return *found;
    // Appending may move the whole list in memory, so a reference from an earlier call must not be
    // used after this one.
    return currencies.emplace_back(collectableType);
}

void CollectibleManager::AddAmount(int amount, CollectibleItem::Type collectableType) {
    GetCurrencyAddIfNotExists(collectableType).amount += amount;
    RaiseCurrencyChange();
}

void CollectibleManager::RemoveAmount(int amount, CollectibleItem::Type type) {
    CurrencyItem& entry = GetCurrencyAddIfNotExists(type);
    // Taking 5 from 3 leaves 0, and the channel is raised even if the amount did not change.
    entry.amount = std::max(entry.amount - amount, 0);
    RaiseCurrencyChange();
}

void CollectibleManager::SetTotalCollectibleCount() {
    for (const auto& ref : allCollectableItems) {
        const CollectibleItem* item = ref.Get();
        if (!item) {
            engine::Log::Warning("CollectibleManager: an empty entry in allCollectableItems was skipped");
            continue;
        }
        // A type without an entry gets one here, so 0 is written for it.
        engine::Preferences::SetInt(PreferenceKey(item->type), GetCurrencyAddIfNotExists(item->type).amount);
    }
    // Saved once after the loop, so all amounts go out together.
    engine::Preferences::Save();
    collectibleBarRefresh.Invoke();
}

void CollectibleManager::GetTotalCollectibleCount() {
    for (const auto& ref : allCollectableItems) {
        const CollectibleItem* item = ref.Get();
        if (!item) {
            engine::Log::Warning("CollectibleManager: an empty entry in allCollectableItems was skipped");
            continue;
        }
        // Replaces the amount in memory, so gains since the last store are lost; call
        // SetTotalCollectibleCount first to keep them.
        GetCurrencyAddIfNotExists(item->type).amount =
            engine::Preferences::GetInt(PreferenceKey(item->type), 0);
    }
    collectibleBarRefresh.Invoke();
}

std::string CollectibleManager::PreferenceKey(CollectibleItem::Type type) {
    const std::string_view name = engine::EnumInfo<CollectibleItem::Type>::Name(type);
    // CollectibleType1 is stored under "CollectibleType1" and an undeclared value 5 under "5".
    // Renaming a member therefore cuts it off from amounts already stored.
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

void CollectibleManager::RaiseCurrencyChange() {
    if (auto* channel = onCurrencyChange.Get()) channel->Raise();
}

}  // namespace Game::Scripts::Play::Collectibles
