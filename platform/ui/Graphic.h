#pragma once
// Base of everything a canvas draws: a colour (its alpha fades the element), whether pointers
// can hit it, and the draw commands it adds for its laid-out rectangle.

#include "platform/base/Color.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

#include <glm/vec2.hpp>

namespace engine {

class Canvas;
class CanvasDrawList;
class RectTransform;
struct LayoutFrame;

class Graphic : public Behaviour {
    RS_OBJECT(Graphic, Behaviour)
public:
    Color color = Color::White();
    /// Whether pointers stop at this graphic (and reach the controls above it).
    bool raycastTarget = true;

    /// Adds a RectTransform when the object has none.
    void Awake() override;

    RectTransform* rectTransform() const;
    /// The canvas that draws this graphic, or null.
    Canvas* canvas() const;

    /// The colour drawn: `color` times the tint a control's transition gave it.
    Color DrawColor() const;
    /// Set by a Selectable that targets this graphic; not saved.
    void SetTransitionTint(const Color& tint) { transitionTint_ = tint; }
    const Color& transitionTint() const { return transitionTint_; }

    /// Adds this graphic's commands for the rectangle of `frame`.
    virtual void AppendDrawCommands(CanvasDrawList& list, const LayoutFrame& frame) const = 0;
    /// Whether a screen point falls on this graphic (its rectangle; fill and alpha do not matter).
    virtual bool HitTest(glm::vec2 screenPoint, const LayoutFrame& frame) const;

private:
    Color transitionTint_ = Color::White();
};

}  // namespace engine
