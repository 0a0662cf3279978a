/*
 * Holds a stack of item objects, lays it out on a grid from a start point and keeps its size in a
 * save entry keyed by the object's unique id. Awake loads that entry and subscribes to the
 * inventory's save event; the objects themselves come back only when LoadOfflineItems turns the
 * saved count into instances. Both ways of adding go through AlignItemsInStorage, which hands each
 * live item its slot and remembers the last slot as the next jump target. Trigger events record
 * the player's state and pass it to OnIdlePlayerTrigger, an empty hook for subclasses.
 */
#include "idle/buildings/storages/StorageBuilding.h"

#include "idle/configs/IdleInventory.h"
#include "idle/configs/IdleSaveFiles.h"
#include "idle/objects/IdlePlayer.h"
#include "idle/objects/ResourceItem.h"
#include "platform/content/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

#include <cmath>

namespace ZarvoGame::IdleSystem::Buildings::Storages {

using Configs::IdleInventory;
using Objects::IdlePlayer;
using Objects::ResourceItem;

RS_DEFINE(StorageBuilding, "ZarvoGame.IdleSystem.Buildings.Storages") {
    type.Field("data", &StorageBuilding::data)
        .Field("storageStartPoint", &StorageBuilding::storageStartPoint)
        .Field("storageDimension", &StorageBuilding::storageDimension)
        .Field("storageOffsetMultiplier", &StorageBuilding::storageOffsetMultiplier)
        .Field("colliderRadius", &StorageBuilding::colliderRadius)
        .Field("jumpPower", &StorageBuilding::jumpPower)
        .Field("jumpDuration", &StorageBuilding::jumpDuration);
}

StorageBuilding::~StorageBuilding() = default;

// Without a storage asset the limit is 0, and since 0 >= 0 even an empty stack counts as full, so
// nothing can be added. References to destroyed items still count until they are removed from the
// list.
bool StorageBuilding::IsFull() const {
    const Scriptables::Storage* storage = data.storage.Get();
    return ItemsCount() >= (storage ? storage->maxStackAmount : 0);
}

void StorageBuilding::Awake() {
    // Must precede Load, which finds its save entry through this reference.
    uniqueId_ = GetSceneObject().GetComponent<engine::UniqueId>();
    Load();
    Building::Awake();
    // Saved with the inventory at every save outside quit, so a killed game finds the same
    // moment in every file.
    if (IdleInventory* inventory = IdleInventory::Instance()) {
        inventory_ = inventory;
        // The callback holds a reference rather than this, so a save fired after the storage is
        // destroyed finds null and does nothing.
        engine::Ref<StorageBuilding> self = this;
        savingToken_ = inventory->onSaving.Add([self] {
            if (auto* storage = self.Get()) storage->Save();
        });
    }
}

void StorageBuilding::OnDestroy() {
    Building::OnDestroy();
    // Uses the inventory remembered in Awake, because the token belongs to that object's event and
    // not to whichever instance is current now.
    if (IdleInventory* inventory = inventory_.Get()) inventory->onSaving.Remove(savingToken_);
}

// A storage with no unique id, or an empty one, is neither loaded nor saved and keeps the data it
// was set up with. All storages share one file and differ only by key, so two objects with the
// same id would share one entry.
void StorageBuilding::Load() {
    const engine::UniqueId* id = uniqueId_.Get();
    if (!id || id->uniqueId.empty()) return;
    data = Configs::IdleSaveFiles::Load(id->uniqueId, SaveFile, data);
    if (data.resourceCount < 0) data.resourceCount = 0;
}

void StorageBuilding::Save() {
    const engine::UniqueId* id = uniqueId_.Get();
    if (!id || id->uniqueId.empty()) return;
    // resourceCount is not updated as items come and go; it is brought in line with the stack only
    // here.
    data.resourceCount = ItemsCount();
    engine::SaveFiles::Save(id->uniqueId, data, SaveFile);
}

void StorageBuilding::OnApplicationQuit() {
    Save();
}

void StorageBuilding::LoadWhenOffline() {
    const IdleInventory* inventory = IdleInventory::Instance();
    // Relies on the inventory having worked out offlineSeconds in its Awake. Zero, or a negative
    // value after the clock was set back, restores nothing.
    if (inventory && inventory->state.offlineSeconds > 0) LoadOfflineItems();
}

void StorageBuilding::LoadOfflineItems() {
    if (isRecentlyActivate || data.resourceCount == 0) return;
    const Scriptables::Currency* currency = data.currency.Get();
    if (!currency || !currency->resourceItem.Get()) return;
    AddItems(currency->resourceItem.Get(), static_cast<float>(data.resourceCount));
    onOfflineStorageLoaded.Invoke();
}

// --- Player contact ---

void StorageBuilding::OnPlayerContact(engine::Collider& other, State state) {
    IdlePlayer* player = other.GetSceneObject().GetComponent<IdlePlayer>();
    if (!player) return;
    // Set before the hook runs, and on exit too: a transfer already under way reads storageState
    // after each wait to learn that the player has left.
    storageState = state;
    OnIdlePlayerTrigger(player, storageState);
}

void StorageBuilding::OnTriggerEnter(engine::Collider& other) {
    OnPlayerContact(other, State::PlayerEnter);
}

void StorageBuilding::OnTriggerStay(engine::Collider& other) {
    OnPlayerContact(other, State::PlayerStay);
}

void StorageBuilding::OnTriggerExit(engine::Collider& other) {
    OnPlayerContact(other, State::PlayerExit);
}

void StorageBuilding::OnIdlePlayerTrigger(IdlePlayer*, State) {}

engine::Routine StorageBuilding::TakeItemFromPlayer(engine::Ref<IdlePlayer>) {
    co_return;
}

// --- The stack ---

bool StorageBuilding::AddItem(ResourceItem* item) {
    // Refusal comes before the item is touched, so on false the caller still has it unchanged and
    // must place it elsewhere.
    if (IsFull() || !item) return false;
    item->Freeze();
    engine::Transform& transform = item->GetTransform();
    transform.SetParent(storageStartPoint.Get(), true);
    transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform.SetLocalScale(glm::vec3(1.0f));
    items.emplace_back(item);
    // The item has to be in the list already: the alignment then leaves nextJumpPosition_ at its
    // own slot, which the jump on the next line reads.
    AlignItemsInStorage(false);
    JumpItemToNextPosition(item);
    return true;
}

void StorageBuilding::JumpItemToNextPosition(ResourceItem* item) {
    if (!item) return;
    // The item may be destroyed while it is in the air, so the completion callback checks a
    // reference instead of keeping the raw pointer.
    engine::Ref<ResourceItem> target = item;
    engine::Tweens::Jump(&item->GetTransform(), nextJumpPosition_, jumpPower, 1, jumpDuration, false)
        .SetLink(item)
        .OnComplete([target] {
            if (auto* live = target.Get()) live->UnFreeze();
        });
}

// A fractional amount is rounded up: 2.5 creates items for 0, 1 and 2, so three in all, unless the
// stack fills first. Inventory totals are not touched here.
void StorageBuilding::AddItems(const engine::ObjectTemplate* resourceItem, float amount) {
    if (!IsFull() && amount > 0.0f && resourceItem) {
        // Every item of one call jumps toward the target as it stood before the call; the final
        // alignment then gives each its own slot.
        for (int created = 0; static_cast<float>(created) < amount && !IsFull(); ++created) {
            engine::SceneObject* object = engine::Instantiate(*resourceItem, storageStartPoint.Get());
            if (!object) break;
            engine::Transform& transform = object->GetTransform();
            transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
            transform.SetLocalScale(glm::vec3(1.0f));
            ResourceItem* item = object->GetComponent<ResourceItem>();
            // The same template would give the same result next time, so the object is removed and
            // the loop ends instead of retrying.
            if (!item) {
                engine::Object::DestroyImmediate(object);
                break;
            }
            items.emplace_back(item);
            JumpItemToNextPosition(item);
        }
    }
    AlignItemsInStorage(false);
}

ResourceItem* StorageBuilding::TakeLastItem() {
    while (!items.empty()) {
        ResourceItem* item = items.back().Get();
        items.pop_back();
        if (item) return item;  // an item destroyed from outside has left the stack already
    }
    return nullptr;
}

ResourceItem* StorageBuilding::TakeLastItem(const Scriptables::Currency* currency) {
    // Searches from the top down, so the highest item of the currency goes first and other
    // currencies stay where they are. Items above it move down one index, but get new slots only
    // at the next alignment.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        ResourceItem* item = it->Get();
        if (item && item->currency.Get() == currency) {
            // erase needs a forward iterator; the base of the next reverse position points at the
            // very element that it refers to.
            items.erase(std::next(it).base());
            return item;
        }
    }
    return nullptr;
}

ResourceItem* StorageBuilding::GetItemByIndex(int index) {
    if (index < 0 || index >= ItemsCount()) return nullptr;
    return items[static_cast<std::size_t>(index)].Get();
}

// Fills a row, then a layer, then starts the next layer. With a 2 by 3 grid, index 7 gives column
// 1, row (7 / 2) % 3 = 0 and layer 7 / 6 = 1. Rows are always one unit apart; only columns and
// layers use the multiplier.
void StorageBuilding::AlignItemsInStorage(bool isContinues) {
    const engine::Transform* start = storageStartPoint.Get();
    // Raised to at least 1 because both values are used as divisors below.
    const int x = std::max(storageDimension.x, 1);
    const int y = std::max(storageDimension.y, 1);
    // The anchor is read once: nothing moves it while the items are laid out.
    const glm::vec3 anchor = start ? start->position() : GetTransform().position();
    glm::vec3 slot = anchor;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int index = static_cast<int>(i);
        const int column = index % x;
        const int row = (index / x) % y;
        const int layer = index / (x * y);
        slot = anchor + glm::vec3(storageOffsetMultiplier.x * static_cast<float>(column),
                                  storageOffsetMultiplier.y * static_cast<float>(layer),
                                  static_cast<float>(row));
        ResourceItem* item = items[i].Get();
        // A destroyed item keeps its slot empty, since the slot depends on the index alone.
        if (!item) continue;
        item->SetSmoothFollowPosition(slot);
        if (isContinues) item->UnFreeze();
    }
    // An empty stack leaves the previous jump target in place.
    if (!items.empty()) nextJumpPosition_ = slot;
}

}  // namespace ZarvoGame::IdleSystem::Buildings::Storages
