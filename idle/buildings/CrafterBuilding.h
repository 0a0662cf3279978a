#pragma once
// A producing building that consumes one item from each input storage per item it makes.

#include "idle/buildings/ProducerBuilding.h"

#include <vector>

namespace ZarvoGame::IdleSystem::Buildings {

namespace Storages {
class InputStorage;
}

class CrafterBuilding : public ProducerBuilding {
    RS_OBJECT(CrafterBuilding, ProducerBuilding)
public:
    engine::Ref<engine::Transform> resourcesTakePoint;
    float resourceItemDestroyDelay = 0.4f;
    std::vector<engine::Ref<Storages::InputStorage>> inputStorages;

    void Update() override;
    Objects::ResourceItem* GenerateResource() override;
    void TakeOneFromStorages();
    bool HasEnoughResources() const;
    bool IsInputStoragesFull() const;
};

}  // namespace ZarvoGame::IdleSystem::Buildings
