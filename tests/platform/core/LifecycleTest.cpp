/*
 * Checks when component callbacks run, in what order, and what remains of an object once it is
 * destroyed. Probes add entries such as "A.Awake" to one static journal; a test builds objects in
 * a TestWorld, moves time on with Step and compares the journal with an exact list, so entries
 * from the setup must be cleared first or listed too. Ref handles show whether a destroyed target
 * can still be reached, while a static count of destructor calls shows when its memory goes. The
 * two are checked apart, because a destroyed tree reads as gone at once but is freed over later
 * frames.
 */
#include "platform/content/Instantiate.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    // The journal is static and outlives a test, so without this the exact comparisons would also
    // see the entries of the test before.
    void SetUp() override { Probe::Journal().clear(); }
    /// A template "A" holding a probe, with a child "B" holding a probe.
    std::unique_ptr<ObjectTemplate> MakeParentAndChild() {
        auto tpl = ObjectTemplate::CreateEmpty("A");
        tpl->root()->AddComponent<Probe>();
        SceneObject* child = SceneObject::Create("B", &tpl->root()->GetTransform());
        child->AddComponent<Probe>();
        return tpl;
    }
    // As a member of the fixture the world outlives the locals of a test body, so templates and
    // Refs held there go first.
    TestWorld world;
};

TEST_F(LifecycleTest, CallMomentsRunInTheDocumentedOrder) {
    auto tpl = MakeParentAndChild();
    SceneObject* survivor = world.Create("C");
    survivor->AddComponent<Probe>();
    // Waking is done inside Instantiate, with no Step needed. It goes object by object, parent
    // first: A gets Awake and OnEnable before B gets its Awake.
    SceneObject* a = Instantiate(*tpl);
    a->SetName("A");
    EXPECT_EQ(Probe::Journal(),
              (Journal{"C.Awake", "C.OnEnable", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));

    Probe::Journal().clear();
    // Unlike waking, a frame goes pass by pass: every Start comes before the first FixedUpdate,
    // then Update for all three probes, then LateUpdate. C leads each pass because it was made
    // before the copy.
    world.Step(1, 0.02);  // exactly one fixed step
    EXPECT_EQ(Probe::Journal(),
              (Journal{"C.Start", "A.Start", "B.Start", "C.FixedUpdate", "A.FixedUpdate", "B.FixedUpdate",
                       "C.Update", "A.Update", "B.Update", "C.LateUpdate", "A.LateUpdate", "B.LateUpdate"}));

    Probe::Journal().clear();
    world.Step(1, 0.005);  // no fixed step this frame
    EXPECT_EQ(Probe::Journal(),
              (Journal{"C.Update", "A.Update", "B.Update", "C.LateUpdate", "A.LateUpdate", "B.LateUpdate"}));

    Probe::Journal().clear();
    Object::Destroy(a);
    EXPECT_EQ(Probe::Journal(), Journal{}) << "Destroy waits for the end of the frame";
    // The doomed objects still get this frame's Update and LateUpdate. Then the tree is taken down
    // in two rounds, OnDisable for A and B before OnDestroy for either, so no OnDestroy runs while
    // another object of the tree is still enabled.
    world.Step(1, 0.005);
    EXPECT_EQ(Probe::Journal(),
              (Journal{"C.Update", "A.Update", "B.Update", "C.LateUpdate", "A.LateUpdate", "B.LateUpdate",
                       "A.OnDisable", "B.OnDisable", "A.OnDestroy", "B.OnDestroy"}));

    Probe::Journal().clear();
    world.Shutdown();
    EXPECT_EQ(Probe::Journal(), (Journal{"C.OnApplicationQuit", "C.OnDisable", "C.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivationAndCascade) {
    SceneObject* parent = world.Create("P");
    // Switched off before the child gets its probe; under an active parent AddComponent would
    // journal Awake at once.
    parent->SetActive(false);
    SceneObject* child = world.Create("Q", parent);
    child->AddComponent<Probe>();
    EXPECT_TRUE(Probe::Journal().empty()) << "no Awake under an inactive parent";
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(Probe::Journal(), (Journal{"Q.Awake", "Q.OnEnable"}));
    // Lets the probe's Start and first Update pass, so that a second Start would stand out in the
    // list below.
    world.Step(1, 0.005);
    Probe::Journal().clear();

    // Off and on again with no frame between: both calls are still journaled at once and do not
    // cancel out.
    parent->SetActive(false);
    parent->SetActive(true);
    world.Step(1, 0.005);
    EXPECT_EQ(Probe::Journal(), (Journal{"Q.OnDisable", "Q.OnEnable", "Q.Update", "Q.LateUpdate"}))
        << "Awake and Start run once";
}

TEST_F(LifecycleTest, AnInactiveCopyIsPlacedButWakesOnlyWhenFirstActivated) {
    auto tpl = MakeParentAndChild();
    SceneObject* parent = world.Create("Pool");
    // glm::quat takes w first, so this is no rotation. The parent was never moved, so the position
    // read back below is the one passed in.
    SceneObject* copy =
        InstantiateInactive(*tpl, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), &parent->GetTransform());
    ASSERT_NE(copy, nullptr);
    copy->SetName("A");
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->GetTransform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copy->parentObject(), parent);
    world.Step(2);
    EXPECT_EQ(Probe::Journal(), Journal{}) << "nothing runs on a dormant copy";

    // Switching on the root wakes the whole copy, parent first. B needs no call of its own, as it
    // was held back just by its inactive parent.
    copy->SetActive(true);
    EXPECT_EQ(Probe::Journal(), (Journal{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    Probe::Journal().clear();
    world.Step(1, 0.005);
    EXPECT_EQ(Probe::Journal(),
              (Journal{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwakeButNotStartedUntilEnabled) {
    SceneObject* o = world.Create("D");
    // The object sleeps while the probe is added and disabled. On an active object AddComponent
    // would run OnEnable before SetEnabled(false) could prevent it.
    o->SetActive(false);
    Probe* probe = o->AddComponent<Probe>();
    probe->SetEnabled(false);
    o->SetActive(true);
    world.Step(1, 0.005);
    EXPECT_EQ(Probe::Journal(), (Journal{"D.Awake"}));
    probe->SetEnabled(true);
    world.Step(1, 0.005);
    // The journal was not cleared in between, so D.Awake is the entry from before, not a second
    // call.
    EXPECT_EQ(Probe::Journal(), (Journal{"D.Awake", "D.OnEnable", "D.Start", "D.Update", "D.LateUpdate"}));
}

// A probe whose place in the passes is set per instance. The test assigns the order after
// AddComponent has returned, so it has to be read no earlier than the first frame.
class Ordered : public Probe {
    RS_OBJECT(Ordered, Probe)
public:
    int order = 0;
    int ExecutionOrder() const override { return order; }
};
RS_DEFINE(Ordered, "engine.testing") {}

TEST_F(LifecycleTest, ExecutionOrderBreaksTiesInStartAndUpdate) {
    world.Create("Late")->AddComponent<Probe>();
    // Made second, yet with order -100 it runs ahead of the plain probe in Start, Update and
    // LateUpdate: the lower number goes first, whatever the order of creation.
    world.Create("Manager")->AddComponent<Ordered>()->order = -100;
    Probe::Journal().clear();
    world.Step(1, 0.01);
    EXPECT_EQ(Probe::Journal(), (Journal{"Manager.Start", "Late.Start", "Manager.Update", "Late.Update",
                                         "Manager.LateUpdate", "Late.LateUpdate"}));
}

/// Destroys a sibling, then itself, while the update pass is running.
class Destroyer : public Behaviour {
    RS_OBJECT(Destroyer, Behaviour)
public:
    Ref<SceneObject> victim;
    void Update() override {
        // The victim goes first because reaching it needs this component's own field; the next
        // line destroys the object that owns the component, and nothing of it is read after that.
        Object::DestroyImmediate(victim.Get());
        Object::DestroyImmediate(&GetSceneObject());
    }
};
RS_DEFINE(Destroyer, "engine.testing") {}

TEST_F(LifecycleTest, DestroyingDuringAPassIsSafe) {
    SceneObject* killer = world.Create("Killer");
    auto* destroyer = killer->AddComponent<Destroyer>();
    SceneObject* victim = world.Create("Victim");  // updates after the killer
    victim->AddComponent<Probe>();
    destroyer->victim = victim;
    // Taken before the step, since the raw pointers cannot tell that their objects are gone.
    Ref<SceneObject> killerRef(killer), victimRef(victim);
    Probe::Journal().clear();
    // The Start pass is over before the first Update, so the victim is started, then destroyed
    // from the killer's Update before its own turn comes.
    world.Step(1, 0.005);
    EXPECT_FALSE(killerRef);
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(Probe::Journal(), (Journal{"Victim.Start", "Victim.OnDisable", "Victim.OnDestroy"}))
        << "the victim's Update is skipped once it is gone";
    world.Step(1, 0.005);  // lists are tidy again
    EXPECT_EQ(world.app().Calls().UpdateListSize(Lifecycle::Pass::Update), 0u);
}

TEST_F(LifecycleTest, RefsReadEmptyOnceTheTargetIsDestroyed) {
    SceneObject* o = world.Create("R");
    Probe* probe = o->AddComponent<Probe>();
    Ref<SceneObject> objectRef(o);
    Ref<Probe> probeRef(probe);
    // Handles to the object, a component and the transform are tracked separately: destroying the
    // object must empty all three.
    Ref<Transform> transformRef(&o->GetTransform());
    Object::Destroy(o);
    EXPECT_TRUE(objectRef) << "still there until the end of the frame";
    Object::Destroy(o);  // a second request is harmless
    world.Step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(probeRef.Get(), nullptr);

    // A new object in the freed slot is not reached through the stale handle.
    SceneObject* next = world.Create("Next");
    EXPECT_FALSE(objectRef);
    EXPECT_TRUE(Ref<SceneObject>(next));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    SceneObject* o = world.Create("K");
    Probe* probe = o->AddComponent<Probe>();
    Ref<Probe> ref(probe);
    // Takes effect at once, with no Step. As no frame has run, the journal goes from OnEnable
    // straight to OnDisable, without a Start.
    Object::DestroyImmediate(probe);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(Probe::Journal(), (Journal{"K.Awake", "K.OnEnable", "K.OnDisable", "K.OnDestroy"}));
    Object::DestroyImmediate(&o->GetTransform());  // refused: the transform goes with its object
    EXPECT_NE(o->GetComponent<Transform>(), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    SceneObject* o = world.Create("Later");
    Ref<SceneObject> ref(o);
    Object::Destroy(o, 0.5f);
    // 0.4 s is short of the 0.5 s delay, so the object stays; the 0.2 s below bring the total to
    // 0.6 s and it goes.
    world.StepSeconds(0.4);
    EXPECT_TRUE(ref);
    world.StepSeconds(0.2);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// Adds up the touch phases seen in each Update, so a phase reported in two frames would be counted
// twice and show in the totals.
class TapCounter : public Behaviour {
    RS_OBJECT(TapCounter, Behaviour)
public:
    int began = 0;
    int ended = 0;
    void Update() override {
        for (const Touch& t : Input::touches()) {
            if (t.phase == TouchPhase::Began) ++began;
            if (t.phase == TouchPhase::Ended) ++ended;
        }
    }
};
RS_DEFINE(TapCounter, "engine.testing") {}

TEST(TestWorldInput, ScriptedTapsReachBehavioursInTheirFrames) {
    TestWorld world;
    auto* counter = world.Create("Counter")->AddComponent<TapCounter>();
    world.Step();
    // The tap is spread over frames: the next Step sees it begin, the one after sees it end, and a
    // third must not report the beginning again.
    world.Tap(0.5f, 0.5f);
    world.Step();
    EXPECT_EQ(counter->began, 1);
    EXPECT_EQ(counter->ended, 0);
    world.Step();
    EXPECT_EQ(counter->ended, 1);
    world.Step();
    EXPECT_EQ(counter->began, 1);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

/// Counts its destructions, to see when a destroyed tree's memory is given back.
class FreeCounter : public Component {
    RS_OBJECT(FreeCounter, Component)
public:
    // Shared by all instances, as it has to be read after they are gone; DeferredFreeTest sets it
    // back to zero for each test.
    static inline int freed = 0;
    ~FreeCounter() override { ++freed; }
};
RS_DEFINE(FreeCounter, "engine.testing") {}

/// Destroys another tree from its own disable step, in the middle of an outer pass.
class DestroysOnDisable : public Behaviour {
    RS_OBJECT(DestroysOnDisable, Behaviour)
public:
    Ref<SceneObject> other;
    void OnDisable() override { Object::DestroyImmediate(other.Get()); }
};
RS_DEFINE(DestroysOnDisable, "engine.testing") {}

// Gives every object of a level one FreeCounter, so the count of freed counters equals the count
// of freed objects: 1 + rings * (1 + perRing), for example 203 for MakeLevel(2, 100).
class DeferredFreeTest : public LifecycleTest {
protected:
    /// A root with `rings` children of `perRing` objects each, every object with a counter.
    SceneObject* MakeLevel(int rings, int perRing) {
        SceneObject* root = world.Create("Level");
        root->AddComponent<FreeCounter>();
        for (int r = 0; r < rings; ++r) {
            SceneObject* ring = world.Create("Ring", root);
            ring->AddComponent<FreeCounter>();
            for (int i = 0; i < perRing; ++i) world.Create("Brick", ring)->AddComponent<FreeCounter>();
        }
        return root;
    }
    void SetUp() override {
        // The override replaces the base version, so it must be called here or the journal would
        // keep the entries of the test before.
        LifecycleTest::SetUp();
        FreeCounter::freed = 0;
    }
};

TEST_F(DeferredFreeTest, ALargeTreeReadsAsGoneAtOnceAndIsFreedOverTheNextFrames) {
    constexpr int kRings = 4, kPerRing = 199;  // 801 objects: several frames' share
    constexpr int kObjects = 1 + kRings * (1 + kPerRing);
    SceneObject* level = MakeLevel(kRings, kPerRing);
    SceneObject* brick = level->children().back()->children().back().get();
    Probe* manager = brick->AddComponent<Probe>();  // a one-instance manager deep in the level
    Ref<SceneObject> levelRef(level), brickRef(brick);
    Ref<Probe> managerRef(manager);
    Ref<Transform> transformRef(&brick->GetTransform());
    world.Step();

    // Drops the wake, start and update entries of the setup, leaving just what the destroy itself
    // causes.
    Probe::Journal().clear();
    Object::DestroyImmediate(level);
    EXPECT_EQ(Probe::Journal(), (Journal{"Brick.OnDisable", "Brick.OnDestroy"})) << "the steps run at once";
    EXPECT_FALSE(levelRef);
    EXPECT_FALSE(brickRef);
    EXPECT_FALSE(managerRef) << "a level copied next must not find the old manager registered";
    EXPECT_FALSE(transformRef);
    EXPECT_TRUE(world.app().Scenes().GetActiveScene().GetRootObjects().empty());
    EXPECT_EQ(FreeCounter::freed, 0) << "nothing of it is freed in the frame of the destroy";

    // A copy made in its place neither meets the old objects nor is reached through their handles.
    SceneObject* next = MakeLevel(1, 3);
    EXPECT_FALSE(brickRef);
    // The new level holds no Probe, so a hit here could only be the old manager, whose memory has
    // not been freed yet.
    EXPECT_EQ(SceneObject::FindObjectOfType<Probe>(), nullptr);

    world.Step();
    EXPECT_EQ(FreeCounter::freed, 0) << "the frame of the destroy frees nothing of it";
    world.Step();
    EXPECT_GT(FreeCounter::freed, 0);
    EXPECT_LT(FreeCounter::freed, kObjects) << "spread over frames, not all in one";
    world.Step(8);
    // An exact match also shows that the 1 + 1 + 3 = 5 objects of the new level, still alive, were
    // not freed along with the old ones.
    EXPECT_EQ(FreeCounter::freed, kObjects);
    EXPECT_TRUE(Ref<SceneObject>(next));
}

TEST_F(DeferredFreeTest, ShutdownFreesWhatIsLeftBeforeTheSystemsQuit) {
    Object::DestroyImmediate(MakeLevel(2, 100));
    // No Step comes between the destroy and this call, so the whole tree is still waiting and all
    // 203 objects must be freed here.
    world.Shutdown();
    EXPECT_EQ(FreeCounter::freed, 1 + 2 * 101);
}

TEST_F(DeferredFreeTest, ADestroyFromInsideADisableStepLeavesTheOuterPassWhole) {
    // Small and large trees, destroyed from the first object of an outer tree of each size: the
    // outer tree's later objects still get both steps, and every object goes.
    for (const int outerSize : {3, 150}) {
        for (const int innerSize : {3, 150}) {
            SceneObject* inner = MakeLevel(1, innerSize);
            // The label stands in for the object's name in the journal; both roots are called
            // "Level" and could not be told apart otherwise.
            inner->AddComponent<Probe>()->label = "Inner";
            SceneObject* outer = MakeLevel(1, outerSize);
            // Placed on the outer root, so the inner tree is destroyed while the last brick of the
            // outer one has yet to be disabled. That is why both Inner entries come before
            // Last.OnDisable.
            outer->AddComponent<DestroysOnDisable>()->other = inner;
            SceneObject* last = outer->children().back()->children().back().get();
            last->AddComponent<Probe>()->label = "Last";
            Ref<SceneObject> innerRef(inner), outerRef(outer);
            Probe::Journal().clear();
            Object::DestroyImmediate(outer);
            EXPECT_FALSE(innerRef);
            EXPECT_FALSE(outerRef);
            EXPECT_EQ(Probe::Journal(),
                      (Journal{"Inner.OnDisable", "Inner.OnDestroy", "Last.OnDisable", "Last.OnDestroy"}))
                << outerSize << " " << innerSize;
        }
    }
    world.Step(10);
    // Four rounds destroy eight trees, each size four times: 4 * 5 + 4 * 152 = 628 objects. The
    // count runs on over the rounds, as it is not reset inside the loops.
    EXPECT_EQ(FreeCounter::freed, 2 * (2 * (1 + 1 + 3) + 2 * (1 + 1 + 150)));
}

}  // namespace
}  // namespace engine::testing
