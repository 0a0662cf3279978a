#pragma once
// The output of a producing building: hands its items to a player standing in it.

#include "idle/buildings/storages/StorageBuilding.h"

namespace ZarvoGame::IdleSystem::Buildings::Storages {

class OutputStorage : public StorageBuilding {
    RS_OBJECT(OutputStorage, StorageBuilding)
public:
    void Start() override;
    void OnIdlePlayerTrigger(Objects::IdlePlayer* player, State state) override;
    /// Hands over about half the stack per run (the counter rises as the count falls); a run
    /// goes on after the player left and puts refused items back.
    engine::Routine AddItemToPlayer(engine::Ref<Objects::IdlePlayer> player);

private:
    bool isAddItemsRoutineLive_ = false;
};

}  // namespace ZarvoGame::IdleSystem::Buildings::Storages
