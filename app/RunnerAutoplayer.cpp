#include "RunnerAutoplayer.h"

#include "framework/GameSettings.h"
#include "level/LevelManager.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SplineFollower.h"
#include "platform/time/Time.h"
#include "runner/Collectible.h"
#include "runner/MoveParent.h"

#include <algorithm>
#include <cmath>

namespace ringshot {
namespace {

using Game::Scripts::LevelManagement::Level;
using Game::Scripts::LevelManagement::LevelManager;

constexpr float kLookAhead = 11.0f;        // units of track ahead worth steering for
constexpr float kCharacterRadius = 0.55f;  // half the character's width, with a margin
constexpr float kLanes[] = {-2.4f, -1.6f, -0.8f, 0.0f, 0.8f, 1.6f, 2.4f};
constexpr float kFingerY = 0.3f;   // where the finger rests, from the bottom
constexpr float kRunSpeed = 9.0f;  // units per second along the track, for predicting hazards

/// How far a collider reaches sideways from its centre (a turning bar counts at full length).
float Reach(const engine::Collider& collider) {
    const glm::vec3 scale = collider.GetTransform().lossyScale();
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider))
        return 0.5f * std::max(box->size().x * scale.x, box->size().z * scale.z);
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider))
        return sphere->radius() * std::max(scale.x, scale.z);
    return 0.8f;
}

glm::vec3 CentreOf(const engine::Collider& collider) {
    const engine::Transform& t = collider.GetTransform();
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider))
        return t.TransformPoint(box->center());
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider))
        return t.TransformPoint(sphere->center());
    return t.position();
}

}  // namespace

Level* RunnerAutoplayer::CurrentLevel() {
    // Never searched for: a search of every object costs more than a frame of the game (the
    // game scene's first frame had one, before the manager was found).
    LevelManager* manager = LevelManager::Registered();
    return manager ? manager->CurrentLevel() : nullptr;
}

bool RunnerAutoplayer::Active() {
    if (!player_.Get()) {
        Level* level = CurrentLevel();
        level_ = level;
        player_ = level ? level->player() : nullptr;
        lastLateral_.clear();
        seen_.clear();
        watched_.clear();
        fingerDown_ = false;  // a new level: the finger starts it again
    }
    return player_.Get() != nullptr;
}

float RunnerAutoplayer::LaneCost(float lane, const std::vector<glm::vec3>& hazards,
                                 const std::vector<glm::vec3>& coins) {
    float cost = 0.0f;
    for (const glm::vec3& h : hazards) {
        const float overlap = h.z + kCharacterRadius - std::abs(lane - h.x);
        if (overlap <= 0.0f) continue;
        const float nearness = 1.0f - std::clamp(h.y / kLookAhead, 0.0f, 1.0f);
        cost += overlap * (1.0f + 4.0f * nearness);
    }
    for (const glm::vec3& c : coins)
        if (std::abs(lane - c.x) < 0.6f && c.y > 0.0f && c.y < kLookAhead) cost -= 0.25f;
    return cost;
}

void RunnerAutoplayer::Release() {
    if (!fingerDown_) return;
    input_.Queue(engine::Time::frameCount(), engine::RawInputEvent::PointerUp(0, finger_));
    fingerDown_ = false;
}

void RunnerAutoplayer::Steer() {
    Game::Scripts::Play::Player* player = player_.Get();
    Level* level = level_.Get();
    if (!player || !level) return;
    if (level->IsFinished()) {
        Release();
        return;
    }
    const float width = static_cast<float>(std::max(1, engine::Screen::width()));
    const float height = static_cast<float>(std::max(1, engine::Screen::height()));
    const int frame = engine::Time::frameCount();
    if (!fingerDown_) {
        // Down in the lower middle: the first touch starts the level.
        finger_ = glm::vec2(width * 0.5f, height * kFingerY);
        input_.Queue(frame, engine::RawInputEvent::PointerDown(0, finger_));
        fingerDown_ = true;
        return;
    }
    if (level->state != Level::State::Started) return;

    // The track frame at the character: where "ahead" and "sideways" are measured from.
    const auto* rig = player->GetComponentInParent<Game::Scripts::Play::MoveParent>();
    const engine::SplineFollower* follower = rig ? rig->followingController() : nullptr;
    const engine::SplinePath* path = follower ? follower->path.Get() : nullptr;
    if (!path) return;
    const engine::Transform& frameOf = rig->GetTransform();
    const glm::vec3 origin = frameOf.position();
    const glm::vec3 forward = frameOf.forward();
    const glm::vec3 right = frameOf.right();

    if (watched_.empty()) {
        // Once per level: what there is to dodge and to pick up, by place along the track (coins
        // then vanish one by one; moving hazards move sideways only).
        for (engine::Collider* collider :
             level->GetSceneObject().GetComponentsInChildren<engine::Collider>()) {
            const engine::SceneObject& object = collider->GetSceneObject();
            const bool hazard = object.CompareTag("Obstacle");
            if (hazard || object.GetComponent<Game::Scripts::Play::Collectibles::Collectible>())
                watched_.push_back(
                    Watched{collider, hazard, path->NearestDistance(CentreOf(*collider)), Reach(*collider)});
        }
        std::sort(watched_.begin(), watched_.end(),
                  [](const Watched& a, const Watched& b) { return a.distance < b.distance; });
    }
    // The rig trails the follower by the gap between them.
    const float here = follower->distance - glm::length(follower->GetTransform().position() - origin);
    std::vector<glm::vec3> hazards, coins;
    const auto first = std::lower_bound(watched_.begin(), watched_.end(), here - 2.0f,
                                        [](const Watched& w, float d) { return w.distance < d; });
    for (auto it = first; it != watched_.end() && it->distance < here + kLookAhead + 2.0f; ++it) {
        const Watched& watched = *it;
        engine::Collider* collider = watched.collider.Get();
        if (!collider) continue;
        const bool hazard = watched.hazard;
        const glm::vec3 offset = CentreOf(*collider) - origin;
        const float ahead = glm::dot(offset, forward);
        if (ahead < -1.0f || ahead > kLookAhead) continue;
        float lateral = glm::dot(offset, right);
        if (hazard) {
            // Where a moving hazard will be when the character gets there, from its pace since
            // the last frame.
            const auto id = collider->Handle();
            float& last = lastLateral_[id.index];
            const float dt = engine::Time::deltaTime();
            if (seen_.count(id.index) && dt > 0.0f) {
                const float velocity = (lateral - last) / dt;
                last = lateral;
                lateral += velocity * std::clamp(ahead, 0.0f, kLookAhead) / kRunSpeed;
            } else {
                last = lateral;
            }
            seen_.insert(id.index);
        }
        (hazard ? hazards : coins).push_back(glm::vec3(lateral, ahead, watched.reach));
    }
    const float current = player->relativeFollower ? player->relativeFollower->localPosition().x : 0.0f;
    float best = current, bestCost = 1e9f;
    for (float lane : kLanes) {
        // A small price for moving, so the character does not dither between equal lanes.
        float cost = LaneCost(lane, hazards, coins) + 0.05f * std::abs(lane - current);
        // Never cut across a hazard that is about to arrive.
        for (const glm::vec3& h : hazards) {
            if (h.y > 3.0f || h.y < -0.5f) continue;
            const float low = std::min(lane, current), high = std::max(lane, current);
            if (h.x + h.z + kCharacterRadius > low && h.x - h.z - kCharacterRadius < high) cost += 20.0f;
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = lane;
        }
    }
    targetLane_ = best;
    const auto* settings = Game::Settings::GameSettings::Current();
    const float sensitivity =
        settings && settings->relativeSwipeSensibility > 0.0f ? settings->relativeSwipeSensibility : 1.0f;
    // The drag that moves the follower there, at most a tenth of the screen a frame.
    float drag = (best - current) / sensitivity * width;
    drag = std::clamp(drag, -0.1f * width, 0.1f * width);
    if (std::abs(drag) < 1.0f) return;
    if (finger_.x + drag < width * 0.05f || finger_.x + drag > width * 0.95f) {
        Release();  // back to the middle on the next frame
        return;
    }
    finger_.x += drag;
    input_.Queue(frame, engine::RawInputEvent::PointerMove(0, finger_));
}

}  // namespace ringshot
