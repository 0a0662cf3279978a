#pragma once
// A building that runs its producer's cycle and drops the yield into its output storage, and
// makes up for the time the game was closed, one item per offline cycle, up to the capacity.

#include "idle/buildings/Building.h"
#include "idle/scriptables/Producer.h"
#include "platform/core/Transform.h"

#include <cstdint>

namespace ZarvoGame::IdleSystem::Buildings {

namespace Storages {
class OutputStorage;
}

class ProducerBuilding : public Building {
    RS_OBJECT(ProducerBuilding, Building)
public:
    enum class State : std::int32_t { Idle = 0, Started = 1, Working = 2, Finished = 3 };

    engine::Ref<Scriptables::Producer> producer;
    engine::Ref<Storages::OutputStorage> outputStorage;
    engine::Ref<engine::Transform> resourcesSpawnPoint;

    void Awake() override;
    void LoadOfflineItems() override;
    void Start() override;
    void Update() override;
    virtual void Tick();
    virtual Objects::ResourceItem* GenerateResource();

    float miningTimer() const { return miningTimer_; }

protected:
    float miningTimer_ = 0.0f;
    State state_ = State::Idle;
};

}  // namespace ZarvoGame::IdleSystem::Buildings
