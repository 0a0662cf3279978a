/*
 * Steers a carrier from waypoint to waypoint at constant speed. Each update either steps toward
 * the current waypoint and faces it or, within one step of it, snaps onto it and counts the rest
 * before advancing.
 */
#include "idle/objects/WorkerRoute.h"

#include "platform/core/TypeBuilder.h"
#include "platform/time/Time.h"

#include <glm/gtc/quaternion.hpp>

namespace ZarvoGame::IdleSystem::Objects {

RS_DEFINE(WorkerRoute, "ZarvoGame.IdleSystem.Objects") {
    type.Field("waypoints", &WorkerRoute::waypoints)
        .Field("speed", &WorkerRoute::speed)
        .Field("restSeconds", &WorkerRoute::restSeconds);
}

void WorkerRoute::Update() {
    if (waypoints.empty()) return;
    // Wraps the index that the increments below let run past the end: with 3 waypoints, 3 becomes
    // 0.
    next_ %= static_cast<int>(waypoints.size());
    const engine::Transform* target = waypoints[static_cast<std::size_t>(next_)].Get();
    if (!target) {
        ++next_;
        return;
    }
    engine::Transform& transform = GetTransform();
    glm::vec3 to = target->position();
    // Keeps the walker's own height, so waypoints placed higher or lower do not lift or tilt it.
    to.y = transform.position().y;
    const glm::vec3 gap = to - transform.position();
    const float distance = glm::length(gap);
    const float step = speed * engine::Time::deltaTime();
    // With a speed of 0 or more, passing this test means distance is above 0, which the divisions
    // below need.
    if (distance > step) {
        transform.SetPosition(transform.position() + gap / distance * step);
        transform.SetRotation(glm::quatLookAtLH(gap / distance, glm::vec3(0, 1, 0)));
        rested_ = 0.0f;
        return;
    }
    transform.SetPosition(to);
    rested_ += engine::Time::deltaTime();
    if (rested_ >= restSeconds) {
        rested_ = 0.0f;
        ++next_;
    }
}

}  // namespace ZarvoGame::IdleSystem::Objects
