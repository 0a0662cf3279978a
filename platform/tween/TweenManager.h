#pragma once
// Owns every tween and advances the top-level ones once per frame, after Update and the
// routines (AfterUpdate), each with the scaled or the unscaled frame time as it asks.
//
// One manager serves the process; it joins the running Application the first time a tween is
// made in it and forgets everything at that run's quit, so tweens never leak between runs.
// Tweens made during the advance pass (in callbacks) wait for the next frame. Killed tweens
// are released at the end of the pass; until then their handles already read inactive.

#include "platform/core/EngineSystem.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenState.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Application;
class Object;

class TweenManager final : public EngineSystem {
public:
    /// The manager, plugged into the running Application.
    static TweenManager& Instance();
    /// The manager without plugging it in (handles use this to look tweens up).
    static TweenManager& Shared();

    /// Takes a new top-level tween.
    TweenId Add(std::unique_ptr<TweenState> state);
    /// The live tween behind `id`, or null once it is killed or released.
    TweenState* Find(TweenId id) const;

    /// Advances every top-level tween by the frame's scaled or unscaled time.
    void Update(float deltaTime, float unscaledDeltaTime);
    void AfterUpdate(float deltaTime, float unscaledDeltaTime) override {
        Update(deltaTime, unscaledDeltaTime);
    }
    /// The run ends: every tween is dropped without callbacks.
    void Quit() override;

    /// Kills a tween (and, for a sequence, everything in it); with `complete` it first jumps to
    /// its end and runs its completion. Tweens inside a sequence are not killed on their own.
    void Kill(TweenId id, bool complete);
    /// Kills the top-level tweens whose target is `target`; with `complete` they first jump to
    /// their end and run their completion. Returns how many were killed.
    int KillTweensOf(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;
    /// Live top-level tweens (sequences count once).
    std::size_t ActiveCount() const;
    /// Drops every tween at once, without callbacks.
    void Clear();

private:
    TweenManager() = default;
    void EnsureRegistered();
    void Compact();
    void ReleaseTree(std::uint32_t index);
    void KillTree(TweenState& state, bool complete);

    struct Slot {
        std::unique_ptr<TweenState> state;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_{1};  // slot 0 stays empty so that an all-zero id is none
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> order_;  // top-level tweens, in creation order
    Application* app_ = nullptr;
    bool needsCompact_ = false;  // something died since the last compaction
};

}  // namespace engine
