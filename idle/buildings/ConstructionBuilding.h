#pragma once
// The building site of a place slot: swallows the items the player pays with.

#include "idle/buildings/Building.h"
#include "platform/core/Transform.h"

#include <functional>

namespace ZarvoGame::IdleSystem::UIElements {
class ConstructionUI;
}

namespace ZarvoGame::IdleSystem::Buildings {

class ConstructionBuilding : public Building {
    RS_OBJECT(ConstructionBuilding, Building)
public:
    engine::Ref<UIElements::ConstructionUI> constructionUI;
    engine::Ref<engine::Transform> entryPoint;
    float jumpPower = 3.0f;
    float jumpDuration = 0.15f;

    /// The item jumps into the entry point, shrinks away, and is destroyed after its own
    /// transmission time; then `onComplete` runs, when given.
    void TakeItemAndDestroy(Objects::ResourceItem* item, std::function<void()> onComplete = {});
};

}  // namespace ZarvoGame::IdleSystem::Buildings
