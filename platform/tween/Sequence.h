#pragma once
// A handle to a sequence: tweens, intervals and callbacks on one timeline, played as one tween
// (it loops, eases — Linear by default — pauses and is killed as a whole).
//
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::LocalMove(content, offset, 0.3f).SetRelative().SetEase(Ease::OutBack))
//    .Join(Tweens::Scale(content, 1.0f, 0.3f))
//    .AppendCallback([this] { Hide(); });
//
// A tween goes in only before it has started and before the sequence has started, and into one
// sequence only; after that the sequence drives it (its own Play, Pause, Kill, Goto are ignored).
// Endless loops inside a sequence play once.

#include "platform/tween/Tween.h"

namespace engine {

class SequenceTimeline;

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : Tween(id) {}

    /// After everything added so far.
    Sequence& Append(const Tween& tween);
    /// At the same time as the tween added last.
    Sequence& Join(const Tween& tween);
    /// At `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, const Tween& tween);
    /// At the start, moving everything else later by the tween's length.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float seconds, Callback callback);

    // The Tween settings, returning the sequence so that chains go on.
    Sequence& SetEase(Ease ease, float overshoot = Easing::kDefaultOvershoot) {
        Tween::SetEase(ease, overshoot);
        return *this;
    }
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetUpdate(bool unscaled) {
        Tween::SetUpdate(unscaled);
        return *this;
    }
    Sequence& SetTarget(Object* target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetLink(Object* link) {
        Tween::SetLink(link);
        return *this;
    }
    Sequence& OnStart(Callback callback) {
        Tween::OnStart(std::move(callback));
        return *this;
    }
    Sequence& OnUpdate(Callback callback) {
        Tween::OnUpdate(std::move(callback));
        return *this;
    }
    Sequence& OnStepComplete(Callback callback) {
        Tween::OnStepComplete(std::move(callback));
        return *this;
    }
    Sequence& OnComplete(Callback callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }

private:
    /// The sequence's timeline while things may still be added to it, or null (logged).
    SequenceTimeline* OpenTimeline(const char* what) const;
    /// Checks and adopts `tween` as a child; returns its length, or a negative value when refused.
    double Adopt(const Tween& tween, const char* what);
    void SyncDuration() const;
};

}  // namespace engine
