/*
 * Builds up a list of sleeping balls over several frames and lends the whole list to whoever asks
 * with the matching template. Awake settles which pool is kept, Update fills it in batches, and
 * Take finishes any remainder at once. The loading progress is simply the share of balls made so
 * far.
 */
#include "shooter/BallPool.h"

#include "platform/content/Instantiate.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

#include <algorithm>

namespace ZarvoGame {

RS_DEFINE(BallPool, "ZarvoGame") {
    type.Field("ballTemplate", &BallPool::ballTemplate)
        .Field("size", &BallPool::size)
        .Field("ballsPerFrame", &BallPool::ballsPerFrame);
}

void BallPool::Awake() {
    // A later pool destroys itself and returns before touching the kept reference, so the first
    // one stays in charge.
    if (BallPool* kept = kept_.Get(); kept && kept != this) {
        engine::Object::DestroyImmediate(&GetSceneObject());
        return;
    }
    kept_ = this;
    engine::SceneObject::DontDestroyOnLoad(&GetSceneObject());
}

void BallPool::OnDestroy() {
    // Only the kept pool clears the reference; a removed duplicate must not.
    if (kept_.Get() == this) kept_ = nullptr;
}

BallPool* BallPool::Kept() {
    return kept_.Get();
}

void BallPool::Update() {
    // A headless run shows no splash to spread the work over: the pool is made at once.
    const bool watched = !engine::Application::HasCurrent() || !engine::Application::Current().isHeadless;
    // With size 500 and 50 a frame, 120 balls grow to 170, and 480 stop at 500. At least one is
    // made per frame even if the setting is 0 or less.
    Make(watched ? std::min(size, static_cast<int>(balls_.size()) + std::max(ballsPerFrame, 1)) : size);
}

float BallPool::LoadingProgress() const {
    // A pool with nothing to make reports itself done, so loading does not wait for it.
    if (size <= 0 || !ballTemplate) return 1.0f;
    return std::min(1.0f, static_cast<float>(balls_.size()) / static_cast<float>(size));
}

void BallPool::Make(int count) {
    const engine::ObjectTemplate* ball = ballTemplate.Get();
    if (!ball) return;
    // A negative count would turn into a huge size in the cast, so it is raised to 0 first.
    balls_.reserve(static_cast<std::size_t>(std::max(count, 0)));
    const glm::quat noRotation(1.0f, 0.0f, 0.0f, 0.0f);
    while (static_cast<int>(balls_.size()) < count) {
        // Asleep: a pooled ball wakes when it is first fired.
        engine::SceneObject* copy =
            engine::InstantiateInactive(*ball, glm::vec3(0.0f), noRotation, &GetTransform());
        // Without this a failed copy would repeat the loop forever, as the list would not grow.
        if (!copy) break;
        balls_.emplace_back(copy);
    }
}

const std::vector<engine::Ref<engine::SceneObject>>& BallPool::Take(const engine::ObjectTemplate& ball,
                                                                    int count) {
    static const std::vector<engine::Ref<engine::SceneObject>> none;
    if (ballTemplate.Get() != &ball) return none;
    // A ball destroyed by someone else is made again.
    std::erase_if(balls_, [](const engine::Ref<engine::SceneObject>& b) { return !b; });
    // The size grows with the request, so the progress is measured against the larger pool.
    size = std::max(size, count);
    Make(count);
    // Balls still in flight from the last user are put to sleep. The result is the pool's own list
    // and may hold more than count.
    for (const auto& ref : balls_)
        if (engine::SceneObject* b = ref.Get(); b && b->activeSelf()) b->SetActive(false);
    return balls_;
}

}  // namespace ZarvoGame
