/*
 * Carries out the calls made on a tween handle. The handle holds just an id, so each call looks
 * the state up again in the TweenManager and does nothing, or answers zero or false, when there is
 * none. Delay, loops, update clock, Complete, Pause, Play and Goto go through Controllable, which
 * refuses a child of a sequence. Ease, relative mode, target, link and callbacks go through State
 * and so can be set on a child too.
 */
#include "platform/tween/Tween.h"

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenState.h"

#include <algorithm>
#include <cmath>

namespace engine {

TweenState* Tween::State() const {
    return id_.IsNull() ? nullptr : TweenManager::Shared().Find(id_);
}

// A sequence stores a child's length when it adopts it, so a later change of delay or loops would
// no longer fit the places around it. A dead handle gives null without a message.
TweenState* Tween::Controllable(const char* what) const {
    TweenState* state = State();
    if (state && !state->parent().IsNull()) {
        Log::Warning("Tween: {} is ignored on a tween inside a sequence; use the sequence", what);
        return nullptr;
    }
    return state;
}

bool Tween::IsActive() const {
    return State() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenState* state = State();
    return state && state->playing();
}

float Tween::Duration(bool includeLoops) const {
    const TweenState* state = State();
    if (!state) return 0.0f;
    return includeLoops ? static_cast<float>(state->FullDuration()) : state->duration();
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenState* state = State();
    if (!state) return 0.0f;
    // The position includes the delay: 0.4 seconds into a delay of 1 this gives 0, not -0.6.
    const double played = std::max(0.0, state->position() - state->delay());
    // Passes without length have nothing to subtract, so the whole played time is returned.
    if (includeLoops || state->duration() <= 0.0f) return static_cast<float>(played);
    // With delay 1, passes of 2 seconds and position 6, the played time is 5, and two finished
    // passes leave 1.
    return static_cast<float>(played - static_cast<double>(state->duration()) * state->completedLoops());
}

int Tween::CompletedLoops() const {
    const TweenState* state = State();
    return state ? state->completedLoops() : 0;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenState* state = State()) state->SetEase(ease, overshoot);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenState* state = Controllable("SetDelay");
    if (!state) return *this;
    // Played time is the position minus the delay, so a new delay after the start would make it
    // jump.
    if (state->started()) {
        Log::Warning("Tween: SetDelay after the tween started is ignored");
    } else if (!std::isfinite(seconds)) {
        Log::Warning("Tween: delay {} is not a number of seconds; ignored", seconds);
    } else {
        state->SetDelay(seconds);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenState* state = Controllable("SetLoops")) state->SetLoops(loops, type);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    TweenState* state = State();
    if (!state) return *this;
    // Drivers get this flag in their Start and work out their end value from it there, so a later
    // change would come too late for them.
    if (state->started()) {
        Log::Warning("Tween: SetRelative after the tween started is ignored");
    } else {
        state->SetRelative(relative);
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (TweenState* state = Controllable("SetUpdate")) state->SetUnscaled(unscaled);
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (TweenState* state = State()) state->SetTarget(target);
    return *this;
}

Tween& Tween::SetLink(Object* link) {
    if (TweenState* state = State()) state->SetLink(link);
    return *this;
}

// There is one callback for each event: setting another replaces the earlier one, here and in the
// three setters below.
Tween& Tween::OnStart(Callback callback) {
    if (TweenState* state = State()) state->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    if (TweenState* state = State()) state->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(Callback callback) {
    if (TweenState* state = State()) state->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    if (TweenState* state = State()) state->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (State()) TweenManager::Shared().Kill(id_, complete);
}

void Tween::Complete() {
    // The state itself is not needed here; the call only makes sure that the tween is alive and
    // not inside a sequence.
    if (Controllable("Complete")) TweenManager::Shared().Kill(id_, true);
}

void Tween::Pause() {
    if (TweenState* state = Controllable("Pause")) state->SetPlaying(false);
}

void Tween::Play() {
    if (TweenState* state = Controllable("Play")) state->SetPlaying(true);
}

void Tween::Goto(float seconds, bool andPlay) {
    TweenState* state = Controllable("Goto");
    if (!state) return;
    // The std::max below would turn a NaN into 0 and let infinity through, so both are refused
    // first.
    if (!std::isfinite(seconds)) {
        Log::Warning("Tween: Goto {} is not a time; ignored", seconds);
        return;
    }
    // Time is counted from the end of the delay: with a delay of 1, Goto(2) renders position 3,
    // and a negative time counts as 0 and renders position 1.
    state->Render(static_cast<double>(state->delay()) + std::max(0.0f, seconds));
    state->SetPlaying(andPlay);
    // A jump to the very end leaves nothing to play, even with andPlay, so the tween is removed at
    // once. The plain form is used because the end has already been rendered.
    if (state->completed()) TweenManager::Shared().Kill(id_, false);
}

}  // namespace engine
