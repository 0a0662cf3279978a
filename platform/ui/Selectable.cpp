/*
 * Keeps the interactable and pressed flags of a control and turns them into a look on its target
 * graphic. Pointer events and SetInteractable change the flags and then call ApplyTransition,
 * which derives the state anew and sets both tint and override sprite. Disabling the component
 * drops the press and puts the graphic back to neutral.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RS_DEFINE(Selectable, "engine") {
    type.Field("interactable", &Selectable::interactable_)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("pressedSprite", &Selectable::pressedSprite)
        .Field("disabledSprite", &Selectable::disabledSprite)
        .Method("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    // Ends a press in progress, so that switching the control on again does not show it as
    // pressed.
    if (!interactable_) pressed_ = false;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled();
}

Selectable::State Selectable::CurrentState() const {
    // Disabled wins over a press that is still recorded.
    if (!IsInteractable()) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

Graphic* Selectable::activeTargetGraphic() const {
    return targetGraphic.IsSet() ? targetGraphic.Get() : GetComponent<Graphic>();
}

Image* Selectable::image() const {
    return dynamic_cast<Image*>(activeTargetGraphic());
}

void Selectable::Awake() {
    RectTransform::EnsureOn(GetSceneObject());
}

void Selectable::OnEnable() {
    ApplyTransition();
}

// ApplyTransition is not used here, since it would leave the disabled look behind.
void Selectable::OnDisable() {
    pressed_ = false;
    // Leave the graphic as it would look without a control.
    if (Graphic* target = activeTargetGraphic()) target->SetTransitionTint(Color::White());
    if (Image* img = image()) img->SetOverrideSprite({});
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Tests the press rather than IsInteractable, so an up without an accepted down changes
    // nothing.
    if (!pressed_) return;
    pressed_ = false;
    ApplyTransition();
}

void Selectable::ApplyTransition() {
    Graphic* target = activeTargetGraphic();
    if (!target) return;
    const State state = CurrentState();
    // Both outputs start neutral and both are always written, so a change of `transition` leaves
    // no tint or sprite of the former mode once this runs again.
    Color tint = Color::White();
    std::string swap;
    if (transition == Transition::ColorTint) {
        tint = state == State::Disabled  ? disabledColor
               : state == State::Pressed ? pressedColor
                                         : normalColor;
    } else if (transition == Transition::SpriteSwap) {
        swap = state == State::Disabled  ? disabledSprite
               : state == State::Pressed ? pressedSprite
                                         : std::string();
    }
    target->SetTransitionTint(tint);
    if (Image* img = image()) img->SetOverrideSprite(std::move(swap));
}

}  // namespace engine
