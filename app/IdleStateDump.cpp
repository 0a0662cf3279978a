/*
 * Builds the "idle" entry of the state report from two sources: the saved state held by the
 * IdleInventory, and a search of the scene for place slots and storages. Carried items are counted
 * by currency name across the player stacks, while the other storages give just their item count.
 * Without an inventory the whole entry is null.
 */
#include "IdleStateDump.h"

#include "StateDump.h"
#include "idle/buildings/storages/PlayerStorage.h"
#include "idle/configs/IdleInventory.h"
#include "idle/objects/IdlePlayer.h"
#include "idle/objects/ResourceItem.h"
#include "idle/slots/PlaceSlot.h"
#include "platform/base/EnumReflection.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"

namespace ringshot {
namespace {

using namespace ZarvoGame::IdleSystem;

// A null asset gives an empty name, so a missing currency or producer still has a text to report.
std::string NameOf(const engine::DataAsset* asset) {
    return asset ? asset->Name() : std::string();
}

// Adds to what `counts` already holds, so several stacks can be summed: a stack of two A and one B
// on top of {"A": 1} gives {"A": 3, "B": 1}. `counts` must be a JSON object, since value() throws
// on other types.
void Count(nlohmann::json& counts, const Buildings::Storages::StorageBuilding& storage) {
    for (const auto& item : storage.items) {
        const Objects::ResourceItem* held = item.Get();
        if (!held) continue;
        const std::string name = NameOf(held->currency.Get());
        counts[name] = counts.value(name, 0) + 1;
    }
}

}  // namespace

void AddIdleStateSection() {
    StateDump::Add("idle", []() -> nlohmann::json {
        auto* inventory = engine::SceneObject::FindObjectOfType<Configs::IdleInventory>(true);
        if (!inventory) return nullptr;
        const Configs::IdleState& state = inventory->state;
        nlohmann::json idle;
        nlohmann::json totals = nlohmann::json::object();
        for (const Configs::CurrencyTotal& entry : state.currencyTotals)
            totals[NameOf(entry.currency.Get())] = entry.total;
        idle["totals"] = totals;
        // One flat list: producers, then upgrades, then storages, with nothing to mark which kind
        // a name is.
        nlohmann::json unlocked = nlohmann::json::array();
        for (const auto& p : state.unlockedProducers) unlocked.push_back(NameOf(p.Get()));
        for (const auto& u : state.unlockedUpgrades) unlocked.push_back(NameOf(u.Get()));
        for (const auto& s : state.unlockedStorages) unlocked.push_back(NameOf(s.Get()));
        idle["unlocked"] = unlocked;
        idle["offlineSeconds"] = state.offlineSeconds;
        nlohmann::json slots = nlohmann::json::array();
        for (auto* slot : engine::SceneObject::FindObjectsOfType<Objects::Slots::PlaceSlot>(true)) {
            const Scriptables::Producer* producer = slot->data.producer.Get();
            // Each inner pair starts with a string, so the braces build a JSON object and not an
            // array. A slot without a producer has an empty name and a price of 0.
            slots.push_back({{"id", slot->uniqueId},
                             {"producer", NameOf(producer)},
                             {"state", std::string(engine::EnumInfo<Objects::Slots::PlaceSlotState>::Name(
                                           slot->State()))},
                             {"paid", slot->data.paidAmount},
                             {"price", producer ? producer->cost.amount : 0.0f}});
        }
        idle["slots"] = slots;
        // Every player stack counts into the totals: the user's and the workers'.
        nlohmann::json carried = nlohmann::json::object();
        for (auto* stack : engine::SceneObject::FindObjectsOfType<Buildings::Storages::PlayerStorage>(true))
            Count(carried, *stack);
        idle["carried"] = carried;
        nlohmann::json stored = nlohmann::json::object();
        for (auto* storage :
             engine::SceneObject::FindObjectsOfType<Buildings::Storages::StorageBuilding>(true)) {
            // Player stacks are storage buildings too, so the wider search finds them; they are
            // already in "carried".
            if (dynamic_cast<Buildings::Storages::PlayerStorage*>(storage)) continue;
            const auto* id = storage->GetSceneObject().GetComponent<engine::UniqueId>();
            // Keyed by unique id, or by object name where there is none. Storages that share a key
            // overwrite each other, and the last one found stays.
            stored[id ? id->uniqueId : storage->GetSceneObject().Name()] = storage->ItemsCount();
        }
        idle["stored"] = stored;
        return idle;
    });
}

}  // namespace ringshot
