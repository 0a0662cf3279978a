// Engine core costs: template instantiation, per-frame calls, transform upkeep, channel raises,
// handle reads.
#include "framework/events/GameEventListener.h"
#include "platform/base/Log.h"
#include "platform/content/Instantiate.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/loop/FrameLoop.h"
#include "platform/time/Time.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine;

class Spinner : public Behaviour {
    RS_OBJECT(Spinner, Behaviour)
public:
    float speed = 1.0f;
    float angle = 0.0f;
    Ref<Transform> pivot;
    void Update() override { angle += speed * Time::deltaTime(); }
};
RS_DEFINE(Spinner, "bench") {
    type.Field("speed", &Spinner::speed).Field("angle", &Spinner::angle).Field("pivot", &Spinner::pivot);
}

class Marker : public Behaviour {
    RS_OBJECT(Marker, Behaviour)
public:
    int points = 3;
    std::string label = "brick";
};
RS_DEFINE(Marker, "bench") {
    type.Field("points", &Marker::points).Field("label", &Marker::label);
}

class Tinted : public Component {
    RS_OBJECT(Tinted, Component)
public:
    Color color;
};
RS_DEFINE(Tinted, "bench") {
    type.Field("color", &Tinted::color);
}

/// A ring-like template: one root, 499 children, each with three components.
std::unique_ptr<ObjectTemplate> MakeTemplate(int objects) {
    auto tpl = ObjectTemplate::CreateEmpty("Ring");
    for (int i = 0; i < objects; ++i) {
        SceneObject* o = i == 0 ? tpl->root() : SceneObject::Create("Brick", &tpl->root()->GetTransform());
        o->AddComponent<Spinner>()->pivot = &tpl->root()->GetTransform();
        o->AddComponent<Marker>();
        o->AddComponent<Tinted>();
    }
    return tpl;
}

void BM_InstantiateAndDestroyTemplate(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Application app;
    const int objects = static_cast<int>(state.range(0));
    auto tpl = MakeTemplate(objects);
    for (auto _ : state) {
        SceneObject* copy = Instantiate(*tpl);
        Object::DestroyImmediate(copy);
    }
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InstantiateAndDestroyTemplate)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_UpdateFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Application app;
    FrameLoop loop(app);
    const int behaviours = static_cast<int>(state.range(0));
    for (int i = 0; i < behaviours; ++i) SceneObject::Create("S")->AddComponent<Spinner>();
    loop.RunFrame(0.001);  // start pass
    for (auto _ : state) app.Calls().RunPass(Lifecycle::Pass::Update);
    state.counters["per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * behaviours,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// A turning ring: each frame the root turns, then every brick's world pose is read once (as
/// the physics sync does for the bricks' bodies).
void BM_TurnRingReadBricks(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Application app;
    SceneObject* ring = SceneObject::Create("Ring");
    const int bricks = static_cast<int>(state.range(0));
    std::vector<Transform*> children;
    for (int i = 0; i < bricks; ++i) {
        SceneObject* brick = SceneObject::Create("Brick", &ring->GetTransform());
        brick->GetTransform().SetLocalPosition(glm::vec3(static_cast<float>(i % 11), 0.0f, 3.0f));
        children.push_back(&SceneObject::Create("Shape", &brick->GetTransform())->GetTransform());
    }
    for (auto _ : state) {
        ring->GetTransform().Rotate(glm::vec3(0.0f, 0.0f, 1.0f), 0.5f);
        for (Transform* t : children) {
            benchmark::DoNotOptimize(t->position());
            benchmark::DoNotOptimize(t->rotation());
            benchmark::DoNotOptimize(t->changeStamp());
        }
    }
    state.counters["per_brick"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * bricks,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TurnRingReadBricks)->Arg(154)->Unit(benchmark::kMicrosecond);

void BM_RaiseChannel(benchmark::State& state) {
    using namespace ZarvoGame::EventBroadcastSystem;
    Log::SetConsoleEnabled(false);
    Application app;
    Events::GameEvent channel;
    int heard = 0;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject* o = SceneObject::Create("L");
        o->SetActive(false);
        auto* listener = o->AddComponent<Listeners::GameEventListener>();
        listener->gameEvent = &channel;
        listener->boundEventResponse.AddListener([&heard](const Types::Void&) { ++heard; });
        o->SetActive(true);
    }
    for (auto _ : state) channel.Raise();
    benchmark::DoNotOptimize(heard);
    app.Scenes().UnloadAll();
}
BENCHMARK(BM_RaiseChannel)->Arg(100);

void BM_RefLive(benchmark::State& state) {
    Application app;
    Ref<SceneObject> ref(SceneObject::Create("Live"));
    for (auto _ : state) benchmark::DoNotOptimize(ref.Get());
}
BENCHMARK(BM_RefLive);

void BM_RefDead(benchmark::State& state) {
    Application app;
    SceneObject* o = SceneObject::Create("Dead");
    Ref<SceneObject> ref(o);
    Object::DestroyImmediate(o);
    for (auto _ : state) benchmark::DoNotOptimize(ref.Get());
}
BENCHMARK(BM_RefDead);

}  // namespace
