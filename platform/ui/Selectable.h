#pragma once
// Base of the controls: an interactable switch and the look of each state. A control that is
// not interactable ignores what pointers do but still stops them (it keeps its raycast target).
//
// Transitions act on `targetGraphic` (by default the first graphic on the same object):
// ColorTint multiplies its colour by normalColor / pressedColor / disabledColor; SpriteSwap
// shows pressedSprite / disabledSprite instead of the image's own sprite (empty: no swap).

#include "platform/base/Color.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IDeselectHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/ISelectHandler.h"

#include <string>

namespace engine {

class Image;

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    RS_OBJECT(Selectable, Behaviour)
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Pressed, Disabled };

    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::string pressedSprite;
    std::string disabledSprite;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    /// Interactable, enabled and on an active object.
    virtual bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    State CurrentState() const;
    /// `targetGraphic`, or the first graphic on the object while the field was never set.
    Graphic* activeTargetGraphic() const;
    /// The target graphic as an image, or null.
    Image* image() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect() override {}
    void OnDeselect() override {}

protected:
    /// Applies the look of the current state to the target graphic.
    void ApplyTransition();

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
