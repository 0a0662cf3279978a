#pragma once
// A spot where a producing building can be built: hidden until its producer unlocks, then a
// construction site paid item by item by a player standing on it, then the building.

#include "idle/slots/PlaceSlotData.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/UniqueId.h"
#include "platform/time/Routine.h"

namespace ZarvoGame::IdleSystem::Buildings {
class ConstructionBuilding;
}
namespace ZarvoGame::IdleSystem::Configs {
class IdleInventory;
}
namespace ZarvoGame::IdleSystem::Objects {
class IdlePlayer;
}

namespace ZarvoGame::IdleSystem::Objects::Slots {

class PlaceSlot : public engine::UniqueId {
    RS_OBJECT(PlaceSlot, engine::UniqueId)
public:
    static constexpr const char* SaveFile = "PlaceSlotData";

    engine::Ref<engine::SceneObject> container;
    PlaceSlotData data;
    engine::Ref<Buildings::ConstructionBuilding> constructionBuilding;
    /// Seconds of game time between two payments.
    float tickTimer = 0.1f;

    PlaceSlotState State() const { return data.state; }
    void SetState(PlaceSlotState state);
    void SaveData();
    void LoadData();
    void Tick();
    /// The producing building shown once complete (made on first need), or nullptr.
    engine::SceneObject* nextVisibleObject() const { return nextVisibleObject_.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void OnUnlockProducer(Scriptables::Producer* producer);
    void UpdateContainer();
    void UpdateObject(engine::SceneObject* target, bool isActive, bool animated);
    void UpdateUI();
    void StopTicks();
    engine::Routine RepeatTick();

    engine::Ref<IdlePlayer> idlePlayer_;
    engine::Ref<engine::SceneObject> nextVisibleObject_;
    engine::Ref<Configs::IdleInventory> inventory_;
    engine::RoutineId tickRoutine_;
    std::uint64_t unlockToken_ = 0;
    std::uint64_t savingToken_ = 0;
};

}  // namespace ZarvoGame::IdleSystem::Objects::Slots
