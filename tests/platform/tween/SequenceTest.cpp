/*
 * Checks how a Sequence places tweens, pauses and callbacks on one timeline and plays them as a
 * unit. A test builds a sequence, moves time on with Step, a quarter of a second per step, and
 * compares the transform with the values expected at that moment. Callbacks made by Note write to
 * a shared journal, which shows what fired and in which order. A tween added to a sequence is
 * driven by it from then on, and a sequence must be complete before its first step, because later
 * additions are refused.
 */
#include "TweenFixture.h"

#include "platform/base/Log.h"
#include "platform/time/Time.h"
#include "support/LogCapture.h"

#include <string>
#include <vector>

namespace engine::testing {
namespace {

class SequenceTest : public TweenFixture {
protected:
    Tween::Callback Note(const std::string& what) {
        // The text is copied into the callback, because the callback runs long after Note has
        // returned.
        return [this, what] { journal.push_back(what); };
    }
    float X() const { return transform->localPosition().x; }
    std::vector<std::string> journal;
};

TEST_F(SequenceTest, AppendJoinAndInsertPlaceTweensOnOneTimeline) {
    SceneObject* other = world.Create("Other");
    Transform* b = &other->GetTransform();
    Sequence seq = Tweens::NewSequence();
    // A runs from 0 to 1 s and B joins it at 0, ending at 0.5. C is appended behind A, from 1 to 2
    // s. D is inserted from 0.25 to 0.75 s and doesn't move the end, so the whole lasts 2 s.
    seq.Append(Tweens::LocalMoveX(transform, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("A")))
        .Join(Tweens::LocalMoveY(transform, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete(Note("B")))
        .Append(Tweens::LocalMoveZ(transform, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("C")))
        .Insert(0.25f, Tweens::Scale(b, 2.0f, 0.5f).SetEase(Ease::Linear).OnComplete(Note("D")))
        .OnComplete(Note("sequence"));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 1u) << "the sequence drives its tweens";

    Step();  // 0.25
    EXPECT_EQ(transform->localPosition(), glm::vec3(0.25f, 0.5f, 0.0f));
    EXPECT_EQ(b->localScale(), glm::vec3(1.0f)) << "the inserted tween just started";
    Step();  // 0.5
    // D has run for 0.25 of its 0.5 s, so the scale is halfway from 1 to 2.
    EXPECT_FLOAT_EQ(b->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(transform->localPosition().y, 1.0f);
    Step(2);  // 1.0
    EXPECT_EQ(transform->localPosition(), glm::vec3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(b->localScale(), glm::vec3(2.0f));
    Step(2);  // 1.5
    EXPECT_FLOAT_EQ(transform->localPosition().z, 0.5f);
    // Completions come in the order in which the tweens end, at 0.5, 0.75 and 1.0 s, not in the
    // order in which they were added.
    EXPECT_EQ(journal, (std::vector<std::string>{"B", "D", "A"}));
    Step(2);  // 2.0
    EXPECT_EQ(transform->localPosition(), glm::vec3(1.0f));
    EXPECT_EQ(journal, (std::vector<std::string>{"B", "D", "A", "C", "sequence"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, IntervalsAndCallbacksKeepTheirPlaces) {
    Sequence seq = Tweens::NewSequence()
                       .AppendCallback(Note("start"))
                       .AppendInterval(0.5f)
                       .AppendCallback(Note("middle"))
                       .Append(Tweens::LocalMoveX(transform, 1.0f, 0.5f).SetEase(Ease::Linear))
                       .AppendCallback(Note("end"))
                       .PrependInterval(0.25f)
                       .InsertCallback(1.0f, Note("inserted"))
                       .OnComplete(Note("complete"));
    // PrependInterval moves everything placed so far by 0.25 s: "start" to 0.25, "middle" to 0.75,
    // the move to 0.75 through 1.25, and "end" to 1.25. "inserted" is added after that shift, so
    // it stays at exactly 1.0 s.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    const std::vector<std::vector<std::string>> expected = {
        {"start"},
        {"start"},
        {"start", "middle"},
        {"start", "middle", "inserted"},
        {"start", "middle", "inserted", "end", "complete"},
    };
    const std::vector<float> xs = {0.0f, 0.0f, 0.0f, 0.5f, 1.0f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Step();
        EXPECT_EQ(journal, expected[i]) << "at " << (i + 1) * 0.25 << " s";
        EXPECT_FLOAT_EQ(X(), xs[i]) << "at " << (i + 1) * 0.25 << " s";
    }
}

TEST_F(SequenceTest, LaterTweensOfTheSameValueStartWhereTheEarlierOnesEnded) {
    int steps = 0, completions = 0;
    // The handle is dropped at once, and the sequence plays on without it.
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveX(transform, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(transform, 0.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback(Note("lap"))
        .SetLoops(2, LoopType::Restart)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    // Each pass goes up in two steps and down in two. The second tween has to take its start when
    // it begins to play: had it kept the 0 that X held during building, it would move from 0 to 0
    // and the way down would be lost.
    const std::vector<float> xs = {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f};
    for (std::size_t i = 0; i < xs.size(); ++i) {
        Step();
        EXPECT_NEAR(X(), xs[i], 1e-5f) << "at " << (i + 1) * 0.25 << " s";
    }
    // OnStepComplete fires once per pass, OnComplete only after the last one.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"lap", "lap"})) << "callbacks run again in each pass";
}

TEST_F(SequenceTest, YoyoPlaysTheWholeTimelineBackToItsStart) {
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveX(transform, 2.0f, 1.0f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(transform, 3.0f, 1.0f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // Four steps make the full second of the forward pass, so X stands at its far end before the
    // way back starts.
    Step(4);
    EXPECT_FLOAT_EQ(X(), 2.0f);
    Step(2);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    // Half a second into the way back, the scale is halfway between 3 and 1.
    EXPECT_FLOAT_EQ(transform->localScale().x, 2.0f);
    Step(2);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_EQ(transform->localScale(), glm::vec3(1.0f));
}

TEST_F(SequenceTest, PrependPutsATweenFirstAndMovesTheRestLater) {
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveX(transform, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Prepend(Tweens::LocalMoveY(transform, 1.0f, 0.5f).SetEase(Ease::Linear));
    // After 0.5 s only the prepended Y move has played. X hasn't moved, because its tween now
    // starts at 0.5 s.
    Step(2);
    EXPECT_EQ(transform->localPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
    Step(2);
    EXPECT_EQ(transform->localPosition(), glm::vec3(1.0f, 1.0f, 0.0f));
}

TEST_F(SequenceTest, KillingTheSequenceStopsEverythingInIt) {
    Tween inner = Tweens::LocalMoveX(transform, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("inner"));
    Sequence seq = Tweens::NewSequence().Append(inner).OnComplete(Note("sequence"));
    Step();
    seq.Kill();
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(inner.IsActive());
    Step(4);
    // A plain Kill leaves the value where the single step had brought it and fires neither
    // callback.
    EXPECT_FLOAT_EQ(X(), 0.25f);
    EXPECT_TRUE(journal.empty());

    Tween second = Tweens::LocalMoveY(transform, 1.0f, 1.0f).OnComplete(Note("second"));
    Sequence completing =
        Tweens::NewSequence().Append(second).AppendCallback(Note("callback")).OnComplete(Note("done"));
    Step();
    // Kill(true) first jumps to the end: the tween takes its final value, and the callbacks that
    // were still due fire in timeline order, the sequence's own last.
    completing.Kill(true);
    EXPECT_FLOAT_EQ(transform->localPosition().y, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"second", "callback", "done"}));
}

TEST_F(SequenceTest, RefusesWhatItCannotPlayAndIgnoresControlsOnItsTweens) {
    LogCapture log;
    Tween started = Tweens::LocalMoveX(transform, 1.0f, 1.0f);
    // One step is enough for the tween to count as started, which is what makes the Append below
    // refuse it.
    Step();
    Sequence seq = Tweens::NewSequence();
    seq.Append(started);
    EXPECT_TRUE(log.Contains("Tween: Append of a tween that has already started is ignored"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.0f);
    // The refused tween still runs on its own, so it is ended here.
    started.Kill();

    Tween inner = Tweens::Scale(transform, 2.0f, 1.0f).SetEase(Ease::Linear);
    seq.Append(inner);
    // The tween stays with its first sequence; the second one gets nothing.
    Tweens::NewSequence().Append(inner);
    EXPECT_TRUE(log.Contains("Tween: Append of a tween that is already in a sequence is ignored"));
    seq.Append(seq);
    EXPECT_TRUE(log.Contains("Tween: a sequence cannot hold itself"));
    seq.Append(Tweens::Scale(transform, 1.0f, 5.0f).SetLoops(-1));
    EXPECT_TRUE(log.Contains("Tween: endless loops inside a sequence play once"));
    // Only two of the calls add time: 1 s for the inner tween and 5 s for the endless one, which
    // counts as a single pass.
    EXPECT_FLOAT_EQ(seq.Duration(), 6.0f);

    // This step starts the sequence, so that the AppendInterval below comes too late.
    Step();
    inner.Kill();
    inner.Pause();
    EXPECT_TRUE(log.Contains("Tween: a tween inside a sequence is killed with its sequence, not on its own"));
    EXPECT_TRUE(inner.IsActive());
    seq.AppendInterval(1.0f);
    EXPECT_TRUE(log.Contains("Tween: AppendInterval on a sequence that has already started is ignored"));
    Step();
    // Two steps have passed, half of the tween's 1 s, so the scale is halfway from 1 to 2. Had
    // Kill or Pause taken effect, it would have stopped at 1.25.
    EXPECT_FLOAT_EQ(transform->localScale().x, 1.5f) << "the sequence still drives its tween";
}

TEST_F(SequenceTest, ATweenWhoseTargetDiesLeavesTheRestOfTheSequencePlaying) {
    SceneObject* doomed = world.Create("Doomed");
    Tweens::NewSequence()
        .Append(Tweens::Scale(&doomed->GetTransform(), 2.0f, 0.5f).OnComplete(Note("doomed")))
        .Join(Tweens::LocalMoveX(transform, 1.0f, 1.0f).SetEase(Ease::Linear))
        .OnComplete(Note("sequence"));
    Step();
    // The object dies at 0.25 s, in the middle of its 0.5 s tween, while the joined move still has
    // 0.75 s to go.
    Object::DestroyImmediate(doomed);
    Step(3);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    // The tween that lost its target doesn't report completion, yet the sequence still reaches its
    // own end.
    EXPECT_EQ(journal, std::vector<std::string>{"sequence"});
}

TEST_F(SequenceTest, UnscaledSequenceRunsWhilePaused) {
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveX(transform, 1.0f, 0.5f).SetEase(Ease::Linear))
        .SetUpdate(true);
    // With scaled time standing still, X can move only if the sequence follows unscaled time, as
    // SetUpdate(true) asks.
    Time::SetTimeScale(0.0f);
    Step();
    EXPECT_FLOAT_EQ(X(), 0.5f);
}

}  // namespace
}  // namespace engine::testing
