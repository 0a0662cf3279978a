// Cost of the tween manager's per-frame advance with many tweens running at once, and of the
// create-then-kill churn of punch tweens (one per tap on a brick or the turret).

#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

/// A run with `count` objects on which mixed endless tweens play: a third each of local moves,
/// scales and scale punches.
struct TweenScene {
    explicit TweenScene(int count) {
        Log::SetConsoleEnabled(false);
        for (int i = 0; i < count; ++i) {
            SceneObject* object = SceneObject::Create("Brick" + std::to_string(i));
            Transform* t = &object->GetTransform();
            t->SetLocalPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0.0f});
            switch (i % 3) {
                case 0:
                    Tweens::LocalMove(t, {0, 1, 0}, 0.8f).SetRelative().SetLoops(-1, LoopType::Yoyo);
                    break;
                case 1:
                    Tweens::Scale(t, 1.3f, 0.4f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
                    break;
                default:
                    Tweens::PunchScale(t, glm::vec3(0.3f), 0.5f, 10, 1.0f).SetLoops(-1);
                    break;
            }
        }
    }
    Application app;
};

void BM_AdvanceMixedTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TweenScene scene(count);
    TweenManager& manager = TweenManager::Instance();
    manager.Update(kFrame, kFrame);  // every tween has started
    for (auto _ : state) manager.Update(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["active"] = static_cast<double>(manager.ActiveCount());
}
BENCHMARK(BM_AdvanceMixedTweens)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_PunchChurn(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Log::SetConsoleEnabled(false);
    Application app;
    std::vector<Transform*> bricks;
    for (int i = 0; i < count; ++i) bricks.push_back(&SceneObject::Create("Brick")->GetTransform());
    std::vector<Tween> hits(count);
    TweenManager& manager = TweenManager::Instance();
    for (auto _ : state) {
        // Every brick is struck: the running punch is killed and a new one started, then a frame runs.
        for (int i = 0; i < count; ++i) {
            hits[i].Kill();
            hits[i] = Tweens::Scale(bricks[i], 1.3f, 0.1f).OnComplete([] {});
        }
        manager.Update(kFrame, kFrame);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PunchChurn)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
