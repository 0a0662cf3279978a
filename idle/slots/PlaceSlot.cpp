/*
 * Runs a building spot through its states Invisible, Unlocked and Producing. Awake subscribes to
 * the inventory's unlock and saving events, and Start then loads the saved data and shows it. An
 * unlock of the slot's producer opens the construction site; a player entering the trigger with
 * items starts a routine that takes one item per tick until the price is covered. The state in
 * `data` decides what is visible, so code that changes it calls UpdateContainer afterwards.
 */
#include "idle/slots/PlaceSlot.h"

#include "idle/buildings/Building.h"
#include "idle/buildings/ConstructionBuilding.h"
#include "idle/buildings/storages/PlayerStorage.h"
#include "idle/configs/IdleInventory.h"
#include "idle/configs/IdleSaveFiles.h"
#include "idle/objects/IdlePlayer.h"
#include "idle/objects/ResourceItem.h"
#include "idle/ui/ConstructionUI.h"
#include "platform/content/Instantiate.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace ZarvoGame::IdleSystem::Objects::Slots {

using Configs::IdleInventory;

RS_DEFINE(PlaceSlot, "ZarvoGame.IdleSystem.Objects.Slots") {
    type.Field("container", &PlaceSlot::container)
        .Field("data", &PlaceSlot::data)
        .Field("constructionBuilding", &PlaceSlot::constructionBuilding)
        .Field("tickTimer", &PlaceSlot::tickTimer);
}

// Goes below zero when the last whole item overshoots the price: a cost of 2.5 after three
// payments of 1 gives -0.5. Tick therefore tests for "greater than zero", not for equality.
float PlaceSlotData::RemainingAmount() const {
    const Scriptables::Producer* asset = producer.Get();
    return (asset ? asset->cost.amount : 0.0f) - paidAmount;
}

// Changes the state and what is shown; paidAmount and a running payment routine are left as they
// are.
void PlaceSlot::SetState(PlaceSlotState state) {
    data.state = state;
    UpdateContainer();
}

void PlaceSlot::Awake() {
    IdleInventory* inventory = IdleInventory::Instance();
    if (!inventory) return;
    inventory_ = inventory;
    // The handlers hold a Ref and check it on each call instead of keeping a raw `this`.
    engine::Ref<PlaceSlot> self = this;
    unlockToken_ = inventory->events.onUnlockProducer.Add([self](Scriptables::Producer* producer) {
        if (auto* slot = self.Get()) slot->OnUnlockProducer(producer);
    });
    savingToken_ = inventory->onSaving.Add([self] {
        if (auto* slot = self.Get()) slot->SaveData();
    });
}

void PlaceSlot::OnDestroy() {
    // The tokens belong to the inventory subscribed to in Awake, so that one is used here rather
    // than whatever Instance() returns now.
    if (IdleInventory* inventory = inventory_.Get()) {
        inventory->events.onUnlockProducer.Remove(unlockToken_);
        inventory->onSaving.Remove(savingToken_);
    }
}

void PlaceSlot::Start() {
    // Loading comes first because the label shows the price less the loaded paidAmount.
    LoadData();
    UpdateUI();
}

void PlaceSlot::OnApplicationQuit() {
    SaveData();
}

void PlaceSlot::LoadData() {
    if (!uniqueId.empty()) {
        data = Configs::IdleSaveFiles::Load(uniqueId, SaveFile, data);
        // A NaN would make the "still to pay" test in Tick false and finish the building on the
        // first tick; a negative amount would raise the price, e.g. -5 paid on a cost of 10 leaves
        // 15.
        if (!std::isfinite(data.paidAmount) || data.paidAmount < 0.0f) data.paidAmount = 0.0f;
    }
    // Runs without an id too, so a slot that is not saved still shows the state set in its data.
    UpdateContainer();
}

void PlaceSlot::SaveData() {
    if (uniqueId.empty()) return;
    engine::SaveFiles::Save(uniqueId, data, SaveFile);
}

void PlaceSlot::OnUnlockProducer(Scriptables::Producer* producer) {
    if (producer != data.producer.Get()) return;
    data.state = PlaceSlotState::Unlocked;
    UpdateContainer();
}

// Invisible shows nothing, Unlocked the container and the site, Producing the container and the
// building. The building is made on the first call that finds a producer with a template, in
// whatever state, then kept and switched on or off.
void PlaceSlot::UpdateContainer() {
    if (engine::SceneObject* shown = container.Get())
        shown->SetActive(data.state == PlaceSlotState::Unlocked || data.state == PlaceSlotState::Producing);
    if (Buildings::ConstructionBuilding* site = constructionBuilding.Get())
        UpdateObject(&site->GetSceneObject(), data.state == PlaceSlotState::Unlocked, true);
    const Scriptables::Producer* producer = data.producer.Get();
    if (!nextVisibleObject_.Get() && producer && producer->objectTemplate.Get()) {
        const engine::Transform& at = GetTransform();
        engine::SceneObject* made =
            engine::Instantiate(*producer->objectTemplate.Get(), at.position(), at.rotation());
        if (made) {
            if (engine::SceneObject* shown = container.Get())
                made->GetTransform().SetParent(&shown->GetTransform(), true);
            nextVisibleObject_ = made;
        }
    }
    if (engine::SceneObject* building = nextVisibleObject_.Get())
        UpdateObject(building, data.state == PlaceSlotState::Producing, true);
}

void PlaceSlot::UpdateObject(engine::SceneObject* target, bool isActive, bool animated) {
    if (!target) return;
    const bool wasActive = target->activeSelf();
    // The old active flag is read before this call; afterwards a change could no longer be told
    // from a repeat.
    target->SetActive(isActive);
    // Only a change animates: the same state shown again (a load, a repeated unlock) stays put.
    if (!animated || wasActive == isActive) return;
    engine::Transform& transform = target->GetTransform();
    // An earlier scale tween would otherwise keep writing to the same transform. The animation
    // ends at scale 1 when showing, whatever scale the target had before.
    engine::Tweens::KillTweensOf(&transform);
    transform.SetLocalScale(glm::vec3(isActive ? 0.0f : 1.0f));
    engine::Tweens::Scale(&transform, isActive ? 1.0f : 0.0f, 0.25f).SetEase(engine::Ease::OutBack);
}

void PlaceSlot::UpdateUI() {
    Buildings::ConstructionBuilding* site = constructionBuilding.Get();
    UIElements::ConstructionUI* ui = site ? site->constructionUI.Get() : nullptr;
    if (!ui) return;
    ui->SetText(Scriptables::CurrencyTuple::FormatFloat(data.RemainingAmount()));
    const Scriptables::Producer* producer = data.producer.Get();
    const Scriptables::Currency* currency = producer ? producer->cost.currency.Get() : nullptr;
    // Without a currency the empty name makes SetSprite keep the image it has.
    ui->SetSprite(currency ? currency->sprite : std::string());
}

void PlaceSlot::OnTriggerEnter(engine::Collider& other) {
    IdlePlayer* player = other.GetSceneObject().GetComponent<IdlePlayer>();
    if (!player || data.state != PlaceSlotState::Unlocked) return;
    const Buildings::Storages::PlayerStorage* stack = player->storage.Get();
    // Only the number of items is checked here; whether one is of the right currency is decided in
    // each Tick.
    if (!stack || stack->ItemsCount() < 1) return;
    idlePlayer_ = player;
    // Ends a routine left from an earlier entry, so that two never pay at the same time.
    StopTicks();
    tickRoutine_ = StartRoutine(RepeatTick());
}

void PlaceSlot::OnTriggerExit(engine::Collider& other) {
    if (!other.GetSceneObject().GetComponent<IdlePlayer>()) return;
    idlePlayer_.Reset();
    StopTicks();
}

void PlaceSlot::StopTicks() {
    if (!tickRoutine_.IsNull()) StopRoutine(tickRoutine_);
    tickRoutine_ = {};
}

engine::Routine PlaceSlot::RepeatTick() {
    while (true) {
        // The wait comes first, so the first payment falls one tickTimer after entering, 0.1
        // seconds by default.
        co_await engine::WaitForSeconds{tickTimer};
        Tick();
    }
}

void PlaceSlot::Tick() {
    IdlePlayer* player = idlePlayer_.Get();
    if (!player) return;
    Buildings::Storages::PlayerStorage* stack = player->storage.Get();
    const Scriptables::Producer* producer = data.producer.Get();
    if (!stack || !producer) return;
    ResourceItem* item = stack->TakeLastItem(producer->cost.currency.Get());
    if (item) {
        // Each item counts as 1: for a cost of 3, the third item leaves 0 and completes the slot
        // in the same tick.
        data.paidAmount += 1.0f;
        UpdateUI();
        if (Buildings::ConstructionBuilding* site = constructionBuilding.Get())
            site->TakeItemAndDestroy(item);
    }
    if (data.RemainingAmount() > 0.0f) return;
    // Marked before UpdateContainer activates the building, so the flag is already set when it
    // appears.
    if (engine::SceneObject* building = nextVisibleObject_.Get())
        if (auto* made = building->GetComponent<Buildings::Building>()) made->isRecentlyActivate = true;
    data.state = PlaceSlotState::Producing;
    UpdateContainer();
    StopTicks();
}

}  // namespace ZarvoGame::IdleSystem::Objects::Slots
