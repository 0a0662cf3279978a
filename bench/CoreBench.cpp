// Engine core costs: template instantiation, per-frame calls, transform upkeep, channel raises,
// handle reads, scene searches by component type.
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

// The component with per-frame work: one multiply and add, so a pass over many of them mostly
// shows the cost of making the calls.
class Spinner : public Behaviour {
    RS_OBJECT(Spinner, Behaviour)
public:
    float speed = 1.0f;
    float angle = 0.0f;
    // MakeTemplate points this at the template's root, so the template holds references between
    // its objects as well as plain values.
    Ref<Transform> pivot;
    void Update() override { angle += speed * Time::deltaTime(); }
};
RS_DEFINE(Spinner, "bench") {
    type.Field("speed", &Spinner::speed).Field("angle", &Spinner::angle).Field("pivot", &Spinner::pivot);
}

// Has no Update, so it adds an integer and a string to a template without adding per-frame work.
class Marker : public Behaviour {
    RS_OBJECT(Marker, Behaviour)
public:
    int points = 3;
    std::string label = "brick";
};
RS_DEFINE(Marker, "bench") {
    type.Field("points", &Marker::points).Field("label", &Marker::label);
}

// Derives from Component directly, not from Behaviour, so objects carry both kinds.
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
        // The root counts as the first object: 500 gives the root and 499 children. The root gets
        // the three components too.
        SceneObject* o = i == 0 ? tpl->root() : SceneObject::Create("Brick", &tpl->root()->GetTransform());
        o->AddComponent<Spinner>()->pivot = &tpl->root()->GetTransform();
        o->AddComponent<Marker>();
        o->AddComponent<Tinted>();
    }
    return tpl;
}

// Times a copy together with its destruction. The template is built once, outside the loop, so its
// making is not in the figure.
void BM_InstantiateAndDestroyTemplate(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Application app;
    const int objects = static_cast<int>(state.range(0));
    auto tpl = MakeTemplate(objects);
    for (auto _ : state) {
        SceneObject* copy = Instantiate(*tpl);
        // Destroying the copy at once keeps the scene the same size for the next iteration.
        Object::DestroyImmediate(copy);
    }
    // kIsRate divides the count by the elapsed time and kInvert flips the result into seconds per
    // object: 2 iterations of 500 objects in 1 ms give 1 microsecond each.
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InstantiateAndDestroyTemplate)->Arg(500)->Unit(benchmark::kMicrosecond);

// Times the Update pass alone, not a whole frame; the one full frame before the loop gets the
// start work out of the way.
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
        // The x offsets run from 0 to 10 and repeat, so 154 bricks make 14 rounds of 11.
        brick->GetTransform().SetLocalPosition(glm::vec3(static_cast<float>(i % 11), 0.0f, 3.0f));
        // The transform read is the brick's child, two levels below the ring, so its world pose
        // depends on both the brick and the ring.
        children.push_back(&SceneObject::Create("Shape", &brick->GetTransform())->GetTransform());
    }
    for (auto _ : state) {
        // Turning the ring in every iteration changes the world poses below it, so the reads
        // cannot settle into returning an unchanged pose.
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

// Times one Raise heard by the given number of listeners, each of which just adds to a shared
// counter.
void BM_RaiseChannel(benchmark::State& state) {
    using namespace ZarvoGame::EventBroadcastSystem;
    Log::SetConsoleEnabled(false);
    Application app;
    Events::GameEvent channel;
    int heard = 0;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject* o = SceneObject::Create("L");
        // The object stays inactive until the channel and the response are set, so the listener
        // does not become active with its fields unfilled.
        o->SetActive(false);
        auto* listener = o->AddComponent<Listeners::GameEventListener>();
        listener->gameEvent = &channel;
        listener->boundEventResponse.AddListener([&heard](const Types::Void&) { ++heard; });
        o->SetActive(true);
    }
    for (auto _ : state) channel.Raise();
    benchmark::DoNotOptimize(heard);
    // The listeners hold pointers to `channel` and `heard`, which are destroyed before `app`
    // because they were declared after it. Unloading here removes the listeners while both still
    // exist.
    app.Scenes().UnloadAll();
}
BENCHMARK(BM_RaiseChannel)->Arg(100);

// Times reading a handle whose object exists; BM_RefDead is its counterpart for a destroyed
// object.
void BM_RefLive(benchmark::State& state) {
    Application app;
    Ref<SceneObject> ref(SceneObject::Create("Live"));
    for (auto _ : state) benchmark::DoNotOptimize(ref.Get());
}
BENCHMARK(BM_RefLive);

void BM_RefDead(benchmark::State& state) {
    Application app;
    SceneObject* o = SceneObject::Create("Dead");
    // The handle is made while the object exists, so the loop reads one that has outlived its
    // target, not one that was empty from the start.
    Ref<SceneObject> ref(o);
    Object::DestroyImmediate(o);
    for (auto _ : state) benchmark::DoNotOptimize(ref.Get());
}
BENCHMARK(BM_RefDead);

// Scene searches by type over a level-sized scene: 1,200 objects in groups of eight under one
// root, four components each (the Transform, two behaviours two levels down, a plain
// component), and one manager on the last object, as a game's scene holds its LevelManager.
class Piece : public Behaviour {
    RS_OBJECT(Piece, Behaviour)
};
RS_DEFINE(Piece, "bench") {}
// Searches for Piece find this through its base class, so they test more than an exact type match.
class BrickPiece : public Piece {
    RS_OBJECT(BrickPiece, Piece)
};
RS_DEFINE(BrickPiece, "bench") {}
class Manager : public Behaviour {
    RS_OBJECT(Manager, Behaviour)
};
RS_DEFINE(Manager, "bench") {}
// Registered like the others but added to no object, so looking for it has to come back empty.
class Missing : public Behaviour {
    RS_OBJECT(Missing, Behaviour)
};
RS_DEFINE(Missing, "bench") {}

// Builds the level and returns its last brick, the one holding the Manager. `objects` must be at
// least 1, or `last` would still be null when the Manager is added.
SceneObject* MakeSearchScene(int objects) {
    SceneObject* root = SceneObject::Create("Level");
    SceneObject* group = nullptr;
    SceneObject* last = nullptr;
    for (int i = 0; i < objects; ++i) {
        // Starts a group at 0, 8, 16 and so on: 1,200 bricks get 150 groups, which with the root
        // makes 1,351 objects. The first pass sets `group` before it is used.
        if (i % 8 == 0) group = SceneObject::Create("Group", &root->GetTransform());
        last = SceneObject::Create("Brick", &group->GetTransform());
        last->AddComponent<BrickPiece>();
        last->AddComponent<Marker>();
        last->AddComponent<Tinted>();
    }
    last->AddComponent<Manager>();
    return last;
}

void BM_FindObjectOfType(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Application app;
    MakeSearchScene(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SceneObject::FindObjectOfType<Manager>());
}
BENCHMARK(BM_FindObjectOfType)->Arg(1200)->Unit(benchmark::kMicrosecond);

// With no match to stop at, the search cannot end early as the one for Manager can.
void BM_FindObjectOfTypeAbsent(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Application app;
    MakeSearchScene(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SceneObject::FindObjectOfType<Missing>(true));
}
BENCHMARK(BM_FindObjectOfTypeAbsent)->Arg(1200)->Unit(benchmark::kMicrosecond);

// Collects 1,200 matches at the given size, one BrickPiece a brick; Manager is not a Piece and
// stays out. The figure includes building the result.
void BM_FindObjectsOfType(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Application app;
    MakeSearchScene(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SceneObject::FindObjectsOfType<Piece>());
}
BENCHMARK(BM_FindObjectsOfType)->Arg(1200)->Unit(benchmark::kMicrosecond);

/// The last of an object's five components, and one it does not have.
void BM_GetComponent(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Application app;
    // One object gives a single brick that is also the last, so it holds the Manager besides its
    // other components.
    SceneObject* object = MakeSearchScene(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(object->GetComponent<Manager>());
        // Both lookups run in each iteration, so the figure is the sum of a hit and a miss.
        benchmark::DoNotOptimize(object->GetComponent<Missing>());
    }
}
BENCHMARK(BM_GetComponent);

}  // namespace
