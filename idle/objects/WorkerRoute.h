#pragma once
// Walks a worker carrier along its waypoints in a loop, resting at each so the storages it
// stands in can hand items over or take them.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

#include <vector>

namespace ZarvoGame::IdleSystem::Objects {

class WorkerRoute : public engine::Behaviour {
    RS_OBJECT(WorkerRoute, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::Transform>> waypoints;
    /// Units per second.
    float speed = 3.0f;
    /// Seconds spent at each waypoint.
    float restSeconds = 2.0f;

    void Update() override;

private:
    int next_ = 0;
    float rested_ = 0.0f;
};

}  // namespace ZarvoGame::IdleSystem::Objects
