/*
 * Follows tweens from creation to their end and checks when they read their start, advance,
 * repeat, stop and call back. Tweens are set up by chaining calls on the returned handle, and time
 * then passes through Step, in frames of 0.25 s unless stated otherwise; killing, completing and
 * Goto take effect at once, without a step. Callbacks count or log into locals of the test, and
 * the counts are compared between steps. Two parameterised suites run the same body for each loop
 * type and for each way of stopping a tween. Handles may outlive their tweens, and several tests
 * query them afterwards.
 */
#include "TweenFixture.h"

#include "platform/base/Log.h"
#include "platform/time/Time.h"
#include "support/LogCapture.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using TweenTimingTest = TweenFixture;

TEST_F(TweenTimingTest, ReadsItsStartWhenItStartsAndEndsExactlyWithOneCompletion) {
    int completions = 0, updates = 0;
    Tween tween = Tweens::LocalMoveX(transform, 4.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .OnUpdate([&] { ++updates; })
                      .OnComplete([&] { ++completions; });
    transform->SetLocalPosition(
        {2.0f, 5.0f, 0.0f});  // after creation, before the first step: still the start
    EXPECT_TRUE(tween.IsActive());

    Step();
    // The start is x = 2, so a quarter of the way to 4 gives 2 + 2 * 0.25 = 2.5. A start read at
    // creation would not include the position set above.
    EXPECT_FLOAT_EQ(transform->localPosition().x, 2.5f);
    EXPECT_FLOAT_EQ(transform->localPosition().y, 5.0f) << "one-axis moves leave the other axes alone";
    Step(2);
    EXPECT_FLOAT_EQ(transform->localPosition().x, 3.5f);
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_FLOAT_EQ(transform->localPosition().x, 4.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 4);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);

    // Another second of frames shows that a finished tween neither updates nor completes again.
    Step(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 4);
}

TEST_F(TweenTimingTest, DelayWaitsBeforeTheStartValueIsRead) {
    // The delay covers the first two steps and the tween the next two: the scale stands at 2 after
    // 0.5 s, at 2.5 after 0.75 s and at 3 after 1 s.
    Tween tween = Tweens::Scale(transform, 3.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step();
    EXPECT_EQ(transform->localScale(), glm::vec3(1.0f));
    transform->SetLocalScale(glm::vec3(2.0f));  // changed during the delay: the tween starts from here
    Step();
    EXPECT_EQ(transform->localScale(), glm::vec3(2.0f)) << "the delay is over: the tween stands at its start";
    Step();
    EXPECT_FLOAT_EQ(transform->localScale().x, 2.5f);
    Step();
    EXPECT_FLOAT_EQ(transform->localScale().z, 3.0f);
    EXPECT_FALSE(tween.IsActive());
}

struct LoopCase {
    const char* name;
    LoopType type;
    std::vector<float> values;  // x after each quarter-second step
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PassesFollowTheLoopTypeAndEachEndRunsOneStepCallback) {
    const LoopCase& c = GetParam();
    int steps = 0, completions = 0;
    std::vector<int> stepsSeen;
    // Three passes of 0.5 s take two steps each, so a case needs six values and passes end on
    // steps 2, 4 and 6.
    Tweens::LocalMoveX(transform, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(3, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    for (float expected : c.values) {
        Step();
        EXPECT_NEAR(transform->localPosition().x, expected, 1e-5f)
            << "after " << stepsSeen.size() + 1 << " steps";
        // Recorded after the step, so entry i holds the number of passes finished by step i + 1.
        // The message above relies on this order too, as the size is still one short of the step
        // number.
        stepsSeen.push_back(steps);
    }
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ(stepsSeen, (std::vector<int>{0, 1, 1, 2, 2, 3}));
    EXPECT_EQ(completions, 1);
}

// The moment a pass ends already belongs to the next one: at 0.5 s Restart shows 0 again, Yoyo is
// at 1 and about to turn back, and Incremental goes on from 1. Only the end of the last pass holds
// its end value. The names from the lambda become part of the test names, so they must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Types, TweenLoops,
    ::testing::Values(LoopCase{"Restart", LoopType::Restart, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
                      LoopCase{"Yoyo", LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
                      LoopCase{"Incremental", LoopType::Incremental, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f}}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTimingTest, EndlessLoopsNeverCompleteAndCountEveryPass) {
    int steps = 0;
    bool completed = false;
    Tween tween = Tweens::LocalMoveX(transform, 1.0f, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { completed = true; });
    // 10.25 s holds 20 whole passes of 0.5 s and half of the next, which puts x at 0.5.
    Step(41);  // 10.25 s
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(tween.CompletedLoops(), 20);
    EXPECT_NEAR(transform->localPosition().x, 0.5f, 1e-4f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(completed);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(completed);

    // A frame that spans several short passes reports each one.
    int shortSteps = 0;
    // One frame of 0.25 s covers 0.25 / 0.0625 = 4 passes, and the callback must run for each of
    // them, not once per frame.
    Tweens::LocalMoveY(transform, 1.0f, 0.0625f).SetLoops(-1).OnStepComplete([&] { ++shortSteps; });
    Step();
    EXPECT_EQ(shortSteps, 4);
}

struct StopCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture; they get the handle
    // and the target as arguments and use whichever they need.
    void (*stop)(Tween&, Transform*);
    float endX;
    int completions;
};

class TweenStops : public TweenFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(TweenStops, OnlyCompletingRunsOnComplete) {
    const StopCase& c = GetParam();
    int completions = 0;
    Tween tween =
        Tweens::LocalMoveX(transform, 8.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // Half of the second has passed, so x is 4 when the tween is stopped. Ways that complete it
    // move x on to 8.
    Step(2);
    c.stop(tween, transform);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(transform->localPosition().x, c.endX);
    EXPECT_EQ(completions, c.completions);
    // The four extra steps are longer than the time that was left, so a tween still running would
    // reach 8 and be noticed.
    Step(4);
    EXPECT_FLOAT_EQ(transform->localPosition().x, c.endX) << "a stopped tween stays stopped";
    EXPECT_EQ(completions, c.completions);
}

// Each way of killing appears both plain and completing. The plain ones leave x at 4 with no
// completion, the others jump to 8 and complete once, and Complete behaves like Kill(true).
INSTANTIATE_TEST_SUITE_P(
    Ways, TweenStops,
    ::testing::Values(
        StopCase{"Kill", [](Tween& t, Transform*) { t.Kill(); }, 4.0f, 0},
        StopCase{"KillCompleting", [](Tween& t, Transform*) { t.Kill(true); }, 8.0f, 1},
        StopCase{"Complete", [](Tween& t, Transform*) { t.Complete(); }, 8.0f, 1},
        StopCase{"KillTweensOf", [](Tween&, Transform* x) { Tweens::KillTweensOf(x); }, 4.0f, 0},
        StopCase{"KillTweensOfCompleting", [](Tween&, Transform* x) { Tweens::KillTweensOf(x, true); }, 8.0f,
                 1},
        StopCase{"KillAll", [](Tween&, Transform*) { Tweens::KillAll(); }, 4.0f, 0},
        StopCase{"KillAllCompleting", [](Tween&, Transform*) { Tweens::KillAll(true); }, 8.0f, 1}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTimingTest, KillTweensOfStopsOnlyThatTargetsTweens) {
    SceneObject* other = world.Create("Other");
    Tween mine = Tweens::Scale(transform, 2.0f, 1.0f);
    Tween rotation = Tweens::Rotate(transform, {0, 90, 0}, 1.0f);
    Tween theirs = Tweens::Scale(&other->GetTransform(), 2.0f, 1.0f);
    Step();
    EXPECT_TRUE(Tweens::IsTweening(transform));
    // The result is the number of tweens stopped: the scale and the rotation, but not the one on
    // the other object.
    EXPECT_EQ(Tweens::KillTweensOf(transform), 2);
    EXPECT_FALSE(mine.IsActive());
    EXPECT_FALSE(rotation.IsActive());
    EXPECT_TRUE(theirs.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(transform));
    EXPECT_EQ(Tweens::KillTweensOf(box), 0) << "the scene object is not the transform the tweens target";
}

TEST_F(TweenTimingTest, ScaledTweensFreezeAtTimeScaleZeroWhileUnscaledOnesRun) {
    SceneObject* menu = world.Create("Menu");
    Tweens::LocalMoveX(transform, 1.0f, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) makes this tween run on unscaled time.
    Tweens::LocalMoveX(&menu->GetTransform(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Step();
    Time::SetTimeScale(0.0f);
    Step(2);
    EXPECT_FLOAT_EQ(transform->localPosition().x, 0.25f);
    EXPECT_FLOAT_EQ(menu->GetTransform().localPosition().x, 0.75f);
    Time::SetTimeScale(0.5f);
    // Two steps are 0.5 s of real time but 0.25 s at half speed, so the scaled tween goes from
    // 0.25 to 0.5 while the unscaled one passes its end and holds 1.
    Step(2);
    EXPECT_FLOAT_EQ(transform->localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(menu->GetTransform().localPosition().x, 1.0f);
}

TEST_F(TweenTimingTest, PauseHoldsAndGotoJumps) {
    Tween tween = Tweens::LocalMoveX(transform, 1.0f, 1.0f).SetEase(Ease::Linear);
    Step();
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    Step(2);
    EXPECT_FLOAT_EQ(transform->localPosition().x, 0.25f);
    tween.Play();
    // The 0.5 s spent paused is not made up: x goes on from 0.25 to 0.5.
    Step();
    EXPECT_FLOAT_EQ(transform->localPosition().x, 0.5f);
    // Goto takes seconds into the tween and moves the target at once, so no step is needed before
    // x is read.
    tween.Goto(0.125f);
    EXPECT_FLOAT_EQ(transform->localPosition().x, 0.125f);
    EXPECT_FALSE(tween.IsPlaying()) << "Goto pauses unless asked to play";
    tween.Goto(0.25f, true);
    Step();
    EXPECT_FLOAT_EQ(transform->localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.5f);
}

TEST_F(TweenTimingTest, RelativeEndIsAChangeFromTheStart) {
    transform->SetLocalPosition({1, 2, 3});
    // Relative ends are added to the start: (1, 2, 3) + (1, 1, 1) = (2, 3, 4), and the scale below
    // becomes 1 + 0.5 = 1.5.
    Tweens::LocalMove(transform, {1, 1, 1}, 0.5f).SetRelative();
    Tweens::Scale(transform, 0.5f, 0.5f).SetRelative();
    Step(2);
    EXPECT_EQ(transform->localPosition(), glm::vec3(2, 3, 4));
    EXPECT_EQ(transform->localScale(), glm::vec3(1.5f));
}

TEST_F(TweenTimingTest, DestroyedTargetStopsTheTweenWithoutCallbacks) {
    SceneObject* doomed = world.Create("Doomed");
    SceneObject* later = world.Create("Later");
    std::vector<std::string> calls;
    Tween now = Tweens::Scale(&doomed->GetTransform(), 2.0f, 1.0f)
                    .OnUpdate([&] { calls.push_back("now.update"); })
                    .OnComplete([&] { calls.push_back("now.complete"); });
    Tween atFrameEnd = Tweens::Scale(&later->GetTransform(), 2.0f, 1.0f)
                           .OnUpdate([&] { calls.push_back("later.update"); })
                           .OnComplete([&] { calls.push_back("later.complete"); });
    Step();
    // Both tweens logged an update in the first step; clearing leaves just the calls made after
    // the destruction.
    calls.clear();
    // Destroyed between frames, so its tween must not update in the next step, while the deferred
    // destruction below still lets the other tween update once more.
    Object::DestroyImmediate(doomed);
    Object::Destroy(later);  // gone at the end of this frame, after its tween's last step
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"later.update"}));
    calls.clear();
    Step(4);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(now.IsActive());
    EXPECT_FALSE(atFrameEnd.IsActive());
    now.Kill(true);  // handles of dead tweens stay harmless
    now.SetEase(Ease::InBack).OnComplete([] {});
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTimingTest, ACallbackThatDestroysTheTargetEndsTheCallbacks) {
    std::vector<std::string> calls;
    // The tween lasts one step, so the update, the step callback and the completion are all due in
    // the same frame. The update comes first and destroys the target, which must cancel the other
    // two.
    Tweens::LocalMoveX(transform, 1.0f, 0.25f)
        .OnUpdate([&] {
            calls.push_back("update");
            Object::DestroyImmediate(box);
        })
        .OnStepComplete([&] { calls.push_back("step"); })
        .OnComplete([&] { calls.push_back("complete"); });
    Step();
    EXPECT_EQ(calls, std::vector<std::string>{"update"});
}

TEST_F(TweenTimingTest, BoundToALinkAndAGetterSetterTarget) {
    SceneObject* owner = world.Create("Owner");
    float value = 0.0f;
    int completions = 0;
    // A getter and setter pair has no object of its own, so SetTarget supplies one: IsTweening can
    // then find the tween by its owner, and destroying the owner ends it with the value left at
    // 2.5.
    Tween linked = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                       .SetEase(Ease::Linear)
                       .SetTarget(owner)
                       .OnComplete([&] { ++completions; });
    Step();
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_TRUE(Tweens::IsTweening(owner));
    Object::DestroyImmediate(owner);
    Step(4);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(linked.IsActive());

    SceneObject* listener = world.Create("Listener");
    // Here the target lives on; the link alone ties the tween to the listener, and destroying the
    // listener ends it without a completion.
    Tween scale = Tweens::Scale(transform, 2.0f, 1.0f).SetLink(listener).OnComplete([&] { ++completions; });
    Step();
    Object::DestroyImmediate(listener);
    Step(4);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTimingTest, RestartingAPunchFromItsOwnCompletionNeverCompounds) {
    // The turret's punch: grow, then on completion shrink back; a new tap kills and restarts it.
    const glm::vec3 rest(1.0f), grown(1.5f);
    // Shared by reference between the lambda and the completion callback, so it refers to
    // whichever tween is running, out or back, and a new tap can kill either.
    Tween hit;
    auto punch = [&] {
        if (hit.IsSet()) {
            // A plain Kill does not run OnComplete; completing instead would start a way back that
            // competes with the new punch.
            hit.Kill();
            transform->SetLocalScale(rest);
        }
        hit = Tweens::Scale(transform, grown, 0.5f).OnComplete([&] {
            hit = Tweens::Scale(transform, rest, 0.5f);
        });
    };
    punch();
    // The growth ends on the second step and its completion creates the way back. That tween does
    // not advance until the next frame, so the scale is still exactly grown.
    Step(2);
    EXPECT_EQ(transform->localScale(), grown);
    EXPECT_TRUE(hit.IsActive()) << "the completion started the way back";
    Step();
    punch();  // a tap during the way back
    Step(2);
    EXPECT_EQ(transform->localScale(), grown);
    Step(2);
    EXPECT_EQ(transform->localScale(), rest);
    EXPECT_FALSE(hit.IsActive());
}

TEST_F(TweenTimingTest, TweensMadeInCallbacksStartNextFrameAndKillingInsideIsSafe) {
    std::vector<std::string> calls;
    Tween second;
    Tweens::DelayedCall(0.25f, [&] {
        calls.push_back("first");
        // Even with no delay, a call made inside a callback waits for the next frame, which is why
        // "second" is missing after the first step.
        second = Tweens::DelayedCall(0.0f, [&] { calls.push_back("second"); });
    });
    Tween self;
    // Declared before it is assigned so that the update callback can refer to the handle and kill
    // its own tween. The kill must leave no completion and no second "self".
    self = Tweens::LocalMoveX(transform, 1.0f, 1.0f)
               .OnUpdate([&] {
                   calls.push_back("self");
                   self.Kill();
               })
               .OnComplete([&] { calls.push_back("self.complete"); });
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self", "second"}));
}

TEST_F(TweenTimingTest, DelayedCallWaitsInGameOrRealTime) {
    int scaled = 0, real = 0;
    Tweens::DelayedCall(0.5f, [&] { ++scaled; });
    // The last argument selects real time, so this call still fires after two steps with the time
    // scale at zero, while the one above waits until the scale is back at 1.
    Tweens::DelayedCall(
        0.5f, [&] { ++real; }, true);
    Time::SetTimeScale(0.0f);
    Step(2);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1.0f);
    Step(2);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTimingTest, BadInputWarnsAndGivesSafeDefaults) {
    // Must exist before the calls that warn, since the expectations look for their messages in it.
    LogCapture log;
    Tween none = Tweens::Scale(nullptr, 2.0f, 1.0f);
    EXPECT_FALSE(none.IsSet());
    EXPECT_FALSE(none.IsActive());
    none.SetLoops(3).SetDelay(1).Kill(true);  // an empty handle takes everything quietly
    EXPECT_TRUE(log.Contains("Tween: Scale of a missing transform is ignored"));

    // The NaN duration is replaced by 0 and the tween is still created, unlike the call with a
    // null transform, which returns an empty handle.
    Tween instant = Tweens::LocalMoveX(transform, 3.0f, std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(log.Contains("Tween: LocalMoveX duration nan is not a number of seconds; using 0"));
    Step();
    EXPECT_FLOAT_EQ(transform->localPosition().x, 3.0f) << "a zero-length tween ends on its first step";
    EXPECT_FALSE(instant.IsActive());

    Tween started = Tweens::Scale(transform, 2.0f, 1.0f);
    Step();
    started.SetRelative().SetDelay(2.0f);
    EXPECT_TRUE(log.Contains("Tween: SetRelative after the tween started is ignored"));
    EXPECT_TRUE(log.Contains("Tween: SetDelay after the tween started is ignored"));
}

// A plain TEST rather than the fixture, because it needs two worlds one after the other and has to
// end the first one itself.
TEST(TweenRunsTest, TweensDoNotOutliveTheirRun) {
    Tween leftover;
    {
        TestWorld first;
        SceneObject* box = first.Create("Box");
        // Ten seconds long, so it is still running after the single step and it is the end of the
        // world that stops it. The handle is declared outside the block to be queried afterwards.
        leftover = Tweens::Scale(&box->GetTransform(), 2.0f, 10.0f);
        first.Step();
        EXPECT_TRUE(leftover.IsActive());
    }
    EXPECT_FALSE(leftover.IsActive());
    TestWorld second;
    SceneObject* box = second.Create("Box");
    int completions = 0;
    Tweens::Scale(&box->GetTransform(), 2.0f, 0.25f).OnComplete([&] { ++completions; });
    // A count of 1 shows that the tween from the first world is not carried over.
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    second.Step(1, 0.25);
    EXPECT_EQ(completions, 1) << "the manager plugged itself into the new run";
}

}  // namespace
}  // namespace engine::testing
