/*
 * Keeps tweens in reusable slots and steps the top-level ones each frame. Add stores a state in a
 * slot and lists its index in order_; Update walks that list, and Compact then releases what died.
 * The kill calls free nothing themselves: they mark states and set needsCompact_, so a state stays
 * allocated while its own callback may still be running. A tween taken into a sequence leaves
 * order_ but keeps its slot until the sequence is released.
 */
#include "platform/tween/TweenManager.h"

#include "platform/base/Log.h"
#include "platform/base/ThreadOwned.h"
#include "platform/core/Application.h"
#include "platform/tween/SequenceTimeline.h"

#include <algorithm>

namespace engine {

// thread_local gives each calling thread its own manager, built on its first call, so an id has
// meaning only on the thread that made it.
TweenManager& TweenManager::Shared() {
    // Never destroyed: handles may be read during static destruction.
    static thread_local ThreadOwned<TweenManager> manager(new TweenManager());
    return manager.get();
}

TweenManager& TweenManager::Instance() {
    TweenManager& manager = Shared();
    manager.EnsureRegistered();
    return manager;
}

void TweenManager::EnsureRegistered() {
    if (!Application::HasCurrent()) return;
    Application& app = Application::Current();
    const auto& systems = app.Systems();
    // The address alone is not enough: a later Application can be built where the old one stood,
    // so the system list must also still hold this manager.
    if (app_ == &app && std::find(systems.begin(), systems.end(), this) != systems.end()) return;
    // After Quit, or before any run, app_ is null, so tweens added while no Application existed
    // are kept and start playing in this one.
    if (app_) Clear();  // a new run: what the old one left must not play on
    app.AddSystem(this);
    app_ = &app;
}

TweenId TweenManager::Add(std::unique_ptr<TweenState> state) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        // A reused slot keeps the generation that its last release raised, which is what tells the
        // new tween from the old one.
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].state = std::move(state);
    order_.push_back(index);
    return TweenId{index, slots_[index].generation};
}

TweenState* TweenManager::Find(TweenId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    // If slot 3 was released once, its generation went from 1 to 2, so an old id {3, 1} fails here
    // even when a new tween lives in the slot.
    if (slot.generation != id.generation || !slot.state || slot.state->killed()) return nullptr;
    return slot.state.get();
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // Only the tweens that exist now: the ones callbacks make start next frame.
    const std::size_t count = order_.size();
    // Callbacks may add tweens and make order_ and slots_ reallocate, so both are indexed afresh
    // on each turn; the state itself sits on the heap and does not move.
    for (std::size_t i = 0; i < count; ++i) {
        TweenState* state = slots_[order_[i]].state.get();
        if (!state || state->killed() || !state->parent().IsNull()) {
            needsCompact_ = true;  // dead, or now driven by its sequence
            continue;
        }
        state->Advance(state->unscaled() ? unscaledDeltaTime : deltaTime);
        if (state->killed()) needsCompact_ = true;
    }
    if (needsCompact_) Compact();
}

void TweenManager::Compact() {
    needsCompact_ = false;
    // ReleaseTree changes slots_ and freeSlots_ but not order_, so it can run inside the
    // predicate. remove_if keeps the survivors in creation order.
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [this](std::uint32_t index) {
                                    const TweenState* state = slots_[index].state.get();
                                    // Already released as the child of a sequence that came
                                    // earlier in the list.
                                    if (!state) return true;
                                    if (state->killed()) {
                                        ReleaseTree(index);
                                        return true;
                                    }
                                    return !state->parent().IsNull();  // now driven by its sequence
                                }),
                 order_.end());
}

void TweenManager::ReleaseTree(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.state) return;
    // Taken out of the slot but kept alive to the end of the function, because the child list read
    // below belongs to its driver.
    std::unique_ptr<TweenState> state = std::move(slot.state);
    ++slot.generation;
    freeSlots_.push_back(index);
    if (auto* timeline = dynamic_cast<SequenceTimeline*>(state->driver()))
        for (TweenId child : timeline->Children())
            if (child.index < slots_.size() && slots_[child.index].generation == child.generation)
                ReleaseTree(child.index);
}

void TweenManager::Quit() {
    Clear();
    // app_ is dereferenced only while it is still the current Application, since otherwise it may
    // point to a destroyed one.
    if (app_ && Application::HasCurrent() && &Application::Current() == app_) app_->RemoveSystem(this);
    app_ = nullptr;
}

void TweenManager::Clear() {
    // Starts at 1 so that slot 0 never becomes free for use. Empty slots are skipped because they
    // are in freeSlots_ already.
    for (std::uint32_t index = 1; index < slots_.size(); ++index) {
        Slot& slot = slots_[index];
        if (!slot.state) continue;
        slot.state.reset();
        ++slot.generation;
        freeSlots_.push_back(index);
    }
    order_.clear();
    needsCompact_ = false;
}

void TweenManager::Kill(TweenId id, bool complete) {
    TweenState* state = Find(id);
    if (!state) return;
    if (!state->parent().IsNull()) {
        Log::Warning("Tween: a tween inside a sequence is killed with its sequence, not on its own");
        return;
    }
    KillTree(*state, complete);
}

void TweenManager::KillTree(TweenState& state, bool complete) {
    needsCompact_ = true;
    if (complete) state.Complete();
    state.MarkKilled();
    // Children are only marked, without a Complete of their own; any completion has run through
    // the sequence's Complete above.
    if (auto* timeline = dynamic_cast<SequenceTimeline*>(state.driver()))
        for (TweenId child : timeline->Children())
            if (TweenState* nested = Find(child)) KillTree(*nested, false);
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
    // Tweens without a target report null, so a null argument would match all of them.
    if (!target) return 0;
    int killed = 0;
    // The size is read again on each turn, so tweens that a completion callback adds are visited
    // too.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        TweenState* state = slots_[order_[i]].state.get();
        if (!state || state->killed() || !state->parent().IsNull() || state->target() != target) continue;
        KillTree(*state, complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        TweenState* state = slots_[order_[i]].state.get();
        if (!state || state->killed() || !state->parent().IsNull()) continue;
        KillTree(*state, complete);
        ++killed;
    }
    return killed;
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    for (std::uint32_t index : order_) {
        const TweenState* state = slots_[index].state.get();
        if (state && !state->killed() && state->parent().IsNull() && state->target() == target) return true;
    }
    return false;
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t count = 0;
    for (std::uint32_t index : order_) {
        const TweenState* state = slots_[index].state.get();
        if (state && !state->killed() && state->parent().IsNull()) ++count;
    }
    return count;
}

}  // namespace engine
