#pragma once
// Keeps a canvas fitted to the screen's shape: on screens narrower than the canvas's reference
// (taller phones) it fits the width, so nothing anchored to the sides is cut; on others it
// keeps the blend it was given. Re-evaluated every frame, so a resize lays the canvas out again.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

namespace Game::Scripts::UI {

class CanvasFit : public engine::Behaviour {
    RS_OBJECT(CanvasFit, engine::Behaviour)
public:
    /// The canvas's match value on screens at least as wide as its reference.
    float wideMatch = 0.5f;
    /// On narrower screens (0 fits the width).
    float narrowMatch = 0.0f;

    /// The match value for a screen of `width` x `height` and a canvas reference `reference`.
    float MatchFor(float width, float height, float referenceWidth, float referenceHeight) const;
    void Update() override;
    /// Before the UI dispatcher hit-tests and before anything lays out.
    int ExecutionOrder() const override { return -1100; }
};

}  // namespace Game::Scripts::UI
