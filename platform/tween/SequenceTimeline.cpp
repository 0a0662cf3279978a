/*
 * Keeps entries sorted by place and turns the time of the sequence into a local time for each
 * child. Apply compares the new time with the last one and walks the list forward or backward.
 * Children are held by id and looked up in the TweenManager on each walk, so one that no longer
 * exists is skipped. BeginPass rewinds the started children and re-arms the callbacks for another
 * pass.
 */
#include "platform/tween/SequenceTimeline.h"

#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenState.h"

#include <algorithm>

namespace engine {

void SequenceTimeline::Insert(Entry entry) {
    // The search ends past entries of equal place: adding at 1 to places 0, 1, 2 inserts before
    // the 2.
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.place,
                                     [](double place, const Entry& e) { return place < e.place; });
    entries_.insert(at, std::move(entry));
}

void SequenceTimeline::AddTween(TweenId child, double place, double length) {
    place = std::max(0.0, place);
    Entry entry;
    entry.child = child;
    entry.place = place;
    Insert(std::move(entry));
    lastPlace_ = place;
    // A child that ends inside the timeline leaves its length alone: with length 2, one second
    // placed at 0.5 keeps 2, while placed at 1.5 it gives 2.5.
    duration_ = std::max(duration_, place + std::max(0.0, length));
}

void SequenceTimeline::AddCallback(double place, std::function<void()> callback) {
    place = std::max(0.0, place);
    Entry entry;
    entry.place = place;
    entry.callback = std::move(callback);
    Insert(std::move(entry));
    duration_ = std::max(duration_, place);
}

void SequenceTimeline::AddInterval(double seconds) {
    duration_ += std::max(0.0, seconds);
}

void SequenceTimeline::ShiftAll(double seconds) {
    seconds = std::max(0.0, seconds);
    // All places move by the same amount, so the list stays sorted.
    for (Entry& e : entries_) e.place += seconds;
    duration_ += seconds;
    lastPlace_ += seconds;
}

bool SequenceTimeline::Contains(TweenId child) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.child == child; });
}

std::vector<TweenId> SequenceTimeline::Children() const {
    std::vector<TweenId> children;
    for (const Entry& e : entries_)
        if (!e.child.IsNull()) children.push_back(e.child);
    return children;
}

void SequenceTimeline::Start(Object*, bool) {
    lastTime_ = 0.0;
}

void SequenceTimeline::Apply(Object*, const TweenFrame& frame) {
    const double time = std::clamp(frame.time, 0.0, duration_);
    // Equal times count as forward, so a first frame at time 0 still starts children and runs
    // callbacks placed at 0.
    if (time >= lastTime_) {
        RenderForward(time, frame.owner);
    } else {
        RenderBackward(time);
    }
    lastTime_ = time;
}

void SequenceTimeline::RenderForward(double time, const TweenState* owner) {
    TweenManager& manager = TweenManager::Shared();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // A callback or a child's render may kill the sequence, so this is asked again before each
        // entry.
        if (owner && owner->killed()) return;
        Entry& e = entries_[i];
        if (e.child.IsNull()) {
            // The fired flag keeps a callback from running again on every later frame past its
            // place.
            if (e.fired || time < e.place || !e.callback) continue;
            e.fired = true;
            std::function<void()> callback = e.callback;  // the entry list may not change, but be safe
            callback();
            continue;
        }
        TweenState* child = manager.Find(e.child);
        if (!child) continue;
        const double local = time - e.place;
        if (local < 0.0) continue;  // not reached yet
        // A child of 2 seconds at place 1 gets 1.5 at time 2.5, and stays at 2 from time 3 on.
        const double at = std::min(local, child->FullDuration());
        // Skips children that are already where they should be. One that has not started is
        // rendered even at 0, because that is what starts it.
        if (child->started() && child->position() == at) continue;
        child->Render(at);
    }
}

void SequenceTimeline::RenderBackward(double time) {
    TweenManager& manager = TweenManager::Shared();
    for (std::size_t i = entries_.size(); i-- > 0;) {
        Entry& e = entries_[i];
        if (e.child.IsNull()) {
            // Moving back before the place only re-arms the callback; it does not run it.
            if (time < e.place) e.fired = false;
            continue;
        }
        TweenState* child = manager.Find(e.child);
        // A child that was never reached has changed nothing, so there is nothing to take back.
        if (!child || !child->started()) continue;
        const double at = std::clamp(time - e.place, 0.0, child->FullDuration());
        if (child->position() == at) continue;
        child->Render(at);
    }
}

void SequenceTimeline::BeginPass() {
    RenderBackward(0.0);
    // The walk back to 0 leaves callbacks placed at 0 marked as fired, since 0 is not less than 0,
    // so all the flags are cleared here.
    for (Entry& e : entries_) e.fired = false;
    lastTime_ = 0.0;
}

}  // namespace engine
