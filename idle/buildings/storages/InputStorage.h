#pragma once
// The input of a crafter: takes items of its one currency from a player standing in it.

#include "idle/buildings/storages/StorageBuilding.h"

namespace ZarvoGame::IdleSystem::Buildings::Storages {

class InputStorage : public StorageBuilding {
    RS_OBJECT(InputStorage, StorageBuilding)
public:
    engine::Ref<Scriptables::Currency> consumingCurrency;

    void Awake() override;
    void Start() override;
    void OnIdlePlayerTrigger(Objects::IdlePlayer* player, State state) override;
    engine::Routine TakeItemFromPlayer(engine::Ref<Objects::IdlePlayer> player) override;

private:
    bool isAddItemsRoutineLive_ = false;
};

}  // namespace ZarvoGame::IdleSystem::Buildings::Storages
