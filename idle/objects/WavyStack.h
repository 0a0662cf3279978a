#pragma once
// A stack's wave: configuration only (its behaviour is not part of this economy).

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

#include <vector>

namespace ZarvoGame::IdleSystem::Objects {

class WavyStack : public engine::Behaviour {
    RS_OBJECT(WavyStack, engine::Behaviour)
public:
    engine::Ref<engine::Transform> slotContainer;
    float waveDelay = 10.0f;
    float waveOffset = 1.0f;

    void OnDestroy() override {}

private:
    int currentIndex_ = 0;
    std::vector<engine::Ref<engine::Transform>> items_;
    engine::Ref<engine::Transform> currentItem_;
    engine::Ref<engine::Transform> nextItem_;
};

}  // namespace ZarvoGame::IdleSystem::Objects
