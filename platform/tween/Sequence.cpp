/*
 * Builds up a sequence by filling the timeline that is the driver of its tween state. To add a
 * tween, a method gets the timeline from OpenTimeline, lets Adopt check the child and tie it to
 * this sequence, stores the child's place and length, and then has SyncDuration copy the new total
 * length to the state. When a step is refused the sequence is still returned, so a chain of calls
 * goes on.
 */
#include "platform/tween/Sequence.h"

#include "platform/base/Log.h"
#include "platform/tween/SequenceTimeline.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenState.h"

#include <cmath>

namespace engine {

// Only the sequence that has already started is logged; a dead handle or a tween with another kind
// of driver gives null without a message.
SequenceTimeline* Sequence::OpenTimeline(const char* what) const {
    TweenState* state = State();
    if (!state) return nullptr;
    auto* timeline = dynamic_cast<SequenceTimeline*>(state->driver());
    if (!timeline) return nullptr;
    if (state->started()) {
        Log::Warning("Tween: {} on a sequence that has already started is ignored", what);
        return nullptr;
    }
    return timeline;
}

void Sequence::SyncDuration() const {
    TweenState* state = State();
    if (!state) return;
    if (auto* timeline = dynamic_cast<SequenceTimeline*>(state->driver()))
        state->SetDuration(static_cast<float>(timeline->Duration()));
}

// The refusing checks come before the child is changed, so a refused tween keeps its loops and
// stays without a parent.
double Sequence::Adopt(const Tween& tween, const char* what) {
    TweenManager& manager = TweenManager::Shared();
    TweenState* child = manager.Find(tween.id());
    if (!child) {
        Log::Warning("Tween: {} of a tween that no longer runs is ignored", what);
        return -1.0;
    }
    if (tween.id() == id_) {
        Log::Warning("Tween: a sequence cannot hold itself");
        return -1.0;
    }
    if (!child->parent().IsNull()) {
        Log::Warning("Tween: {} of a tween that is already in a sequence is ignored", what);
        return -1.0;
    }
    // The position counts the delay as well, so this also refuses a tween that is still partway
    // through its delay.
    if (child->started() || child->position() > 0.0) {
        Log::Warning("Tween: {} of a tween that has already started is ignored", what);
        return -1.0;
    }
    // An endless child has no finite length, and nothing could be placed after it, so it is cut to
    // one pass before its length is read below.
    if (child->loops() < 0) {
        Log::Warning("Tween: endless loops inside a sequence play once");
        child->SetLoops(1, child->loopType());
    }
    child->SetParent(id_);
    return child->FullDuration();
}

Sequence& Sequence::Append(const Tween& tween) {
    SequenceTimeline* timeline = OpenTimeline("Append");
    if (!timeline) return *this;
    // Read before the child lengthens the timeline: after tweens of 1 and 2 seconds, the next one
    // is placed at 3.
    const double place = timeline->Duration();
    const double length = Adopt(tween, "Append");
    // Zero is a valid length and is still placed; only a negative one means refused.
    if (length >= 0.0) timeline->AddTween(tween.id(), place, length);
    SyncDuration();
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    SequenceTimeline* timeline = OpenTimeline("Join");
    if (!timeline) return *this;
    // After appending 1 and then 2 seconds this is 1, the place of the second tween. Appended
    // intervals and callbacks do not move it; on an empty timeline it is 0.
    const double place = timeline->LastPlace();
    const double length = Adopt(tween, "Join");
    if (length >= 0.0) timeline->AddTween(tween.id(), place, length);
    SyncDuration();
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    SequenceTimeline* timeline = OpenTimeline("Insert");
    if (!timeline) return *this;
    const double length = Adopt(tween, "Insert");
    if (length >= 0.0) timeline->AddTween(tween.id(), std::isfinite(seconds) ? seconds : 0.0, length);
    SyncDuration();
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    SequenceTimeline* timeline = OpenTimeline("Prepend");
    if (!timeline) return *this;
    const double length = Adopt(tween, "Prepend");
    if (length >= 0.0) {
        // The shift comes first, or the new child would be moved along with the rest. Adding at 0
        // afterwards also makes 0 the last place, so a Join that follows runs beside the prepended
        // tween.
        timeline->ShiftAll(length);
        timeline->AddTween(tween.id(), 0.0, length);
    }
    SyncDuration();
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceTimeline* timeline = OpenTimeline("AppendInterval"))
        timeline->AddInterval(std::isfinite(seconds) ? seconds : 0.0);
    SyncDuration();
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (SequenceTimeline* timeline = OpenTimeline("PrependInterval"))
        timeline->ShiftAll(std::isfinite(seconds) ? seconds : 0.0);
    SyncDuration();
    return *this;
}

// A callback placed at the current end does not lengthen the timeline, so the state's duration
// needs no update here.
Sequence& Sequence::AppendCallback(Callback callback) {
    if (SequenceTimeline* timeline = OpenTimeline("AppendCallback"))
        timeline->AddCallback(timeline->Duration(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, Callback callback) {
    if (SequenceTimeline* timeline = OpenTimeline("InsertCallback"))
        timeline->AddCallback(std::isfinite(seconds) ? seconds : 0.0, std::move(callback));
    SyncDuration();
    return *this;
}

}  // namespace engine
