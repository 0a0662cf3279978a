/*
 * Runs coroutines in slots of entries_, twice per frame at most: once for frame waits and once for
 * end-of-frame waits. Resume makes this scheduler and entry current, so awaiters reached inside
 * the coroutine call back into RecordWait, PushChild and PopChild for the right entry; IsReady
 * later judges the recorded wait. While passDepth_ is above zero, finished or stopped entries
 * leave null slots, and Compact removes them once the outermost pass ends.
 */
#include "platform/time/RoutineScheduler.h"

#include "platform/time/Time.h"

#include <algorithm>

namespace engine {

// Deleting an entry destroys its root Routine, and with it the coroutine frame.
RoutineScheduler::~RoutineScheduler() {
    for (Entry* entry : entries_) delete entry;
}

RoutineId RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto* entry = new Entry{};
    entry->id = RoutineId{++lastId_};
    entry->owner = owner;
    entry->root = std::move(routine);
    entries_.push_back(entry);
    const std::size_t slot = entries_.size() - 1;
    // The routine may itself call Start or Stop, so slots must not shift before entries_[slot] is
    // used again.
    ++passDepth_;  // keeps every slot in place while the routine runs
    const bool alive = Resume(*entry);
    --passDepth_;
    // Copied now because the entry may be deleted just below.
    RoutineId id = entry->id;
    if (!alive || entry->stopRequested) {
        entries_[slot] = nullptr;
        delete entry;
        id = {};
    }
    Compact();
    return id;
}

bool RoutineScheduler::Resume(Entry& entry) {
    // A routine can start another one, which nests this call. Restoring both pointers sends the
    // outer routine's later waits to its own entry again.
    RoutineScheduler* previousScheduler = current_;
    Entry* previousEntry = resuming_;
    current_ = this;
    resuming_ = &entry;
    entry.running = true;
    // Drops the finished wait along with its predicate; the next awaiter records a new one.
    entry.wait = RoutineWait{};
    // With a child running, the parent is suspended on it, so only the innermost handle may be
    // resumed.
    std::coroutine_handle<> top =
        entry.stack.empty() ? std::coroutine_handle<>(entry.root.GetHandle()) : entry.stack.back();
    top.resume();
    entry.running = false;
    resuming_ = previousEntry;
    current_ = previousScheduler;
    // A finishing child continues its parent within the same resume, so the root alone tells
    // whether the whole chain is done.
    return !entry.root.Done();
}

void RoutineScheduler::RecordWait(RoutineWait wait) {
    if (!resuming_) return;
    resuming_->wait = std::move(wait);
    resuming_->waitFrame = Time::frameCount();
    resuming_->waitedInEndOfFramePass = inEndOfFramePass_;
}

void RoutineScheduler::PushChild(std::coroutine_handle<> child) {
    if (resuming_) resuming_->stack.push_back(child);
}

void RoutineScheduler::PopChild(std::coroutine_handle<> child) {
    if (resuming_ && !resuming_->stack.empty() && resuming_->stack.back() == child)
        resuming_->stack.pop_back();
}

bool RoutineScheduler::IsReady(const Entry& entry, bool endOfFramePass) const {
    const int frame = Time::frameCount();
    using Kind = RoutineWait::Kind;
    if (entry.wait.kind == Kind::EndOfFrame) {
        if (!endOfFramePass) return false;
        // A wait begun in the end pass of frame 7 holds until frame 8; one begun earlier in frame
        // 7 ends in that frame's end pass.
        return !(entry.waitFrame == frame && entry.waitedInEndOfFramePass);
    }
    // Even a wait of zero seconds lasts until a later frame, so a looping routine cannot resume
    // twice in one pass.
    if (endOfFramePass || frame <= entry.waitFrame) return false;
    switch (entry.wait.kind) {
        case Kind::None:
        case Kind::NextFrame:
            return true;
        case Kind::ScaledSeconds:
            return Time::timeAsDouble() >= entry.wait.until;
        case Kind::RealSeconds:
            return Time::realtimeSinceStartup() >= entry.wait.until;
        case Kind::Until:
            return !entry.wait.predicate || entry.wait.predicate();
        case Kind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrameWaits() {
    ResumeReady(false);
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    ResumeReady(true);
}

void RoutineScheduler::ResumeReady(bool endOfFramePass) {
    ++passDepth_;
    inEndOfFramePass_ = endOfFramePass;
    // Routines started during the pass wait at least until the next frame (or the next end of
    // frame), so the growing size is safe.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry* entry = entries_[i];
        // Null slots belong to routines that ended or were stopped while a pass was on.
        if (!entry || entry->stopRequested || !IsReady(*entry, endOfFramePass)) continue;
        const bool alive = Resume(*entry);
        if (!alive || entry->stopRequested) {
            entries_[i] = nullptr;
            delete entry;
        }
    }
    inEndOfFramePass_ = false;
    --passDepth_;
    Compact();
}

void RoutineScheduler::Stop(RoutineId id) {
    StopWhere([id](const Entry& e) { return e.id == id; });
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    StopWhere([owner](const Entry& e) { return e.owner == owner; });
}

void RoutineScheduler::StopWhere(const std::function<bool(const Entry&)>& matches) {
    for (Entry*& entry : entries_) {
        if (!entry || !matches(*entry)) continue;
        // A coroutine must not be destroyed while it executes, so Start or ResumeReady deletes it
        // after Resume returns.
        if (entry->running) {
            entry->stopRequested = true;  // destroyed once it suspends
        } else {
            delete entry;
            entry = nullptr;
        }
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // Erasing now would shift the slots that Start and ResumeReady still index, possibly several
    // calls up the stack.
    if (passDepth_ > 0) return;
    entries_.erase(std::remove(entries_.begin(), entries_.end(), nullptr), entries_.end());
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry* e) { return e && !e->stopRequested; }));
}

bool RoutineScheduler::HasRoutines(const Behaviour* owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry* e) { return e && !e->stopRequested && e->owner == owner; });
}

}  // namespace engine
