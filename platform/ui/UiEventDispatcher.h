#pragma once
// Routes pointer and touch input to user-interface controls and keeps the selected object.
// A scene normally holds exactly one; only the most recently enabled one acts.
//
// Each frame, in Update with ExecutionOrder kExecutionOrder (before every manager and game
// behaviour, so that their Update already sees this frame's clicks and selection), each
// finger of the frame, or the mouse's left button when no finger is down, is hit-tested
// against the canvases (see UiRaycaster). For the topmost raycast target under it:
//  - press: the selected object becomes the interactable control (Selectable) nearest above
//    the target, or none (pressing empty field, a plain graphic or a non-interactable
//    control clears it); then the nearest object above the target with pointer-down
//    handlers hears OnPointerDown;
//  - move while pressed: the nearest drag handler above the press target hears OnDrag;
//  - release: the pressed object hears OnPointerUp; the nearest click handler above the press
//    target hears OnPointerClick if it is also the nearest one above the release target;
//  - enter / exit as the pointer's target changes (a finger exits when it lifts).
// Controls decide themselves whether they are interactable: a disabled button hears the
// click and ignores it, so it still keeps the touch from anything beneath it.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/PointerEventData.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class UiEventDispatcher : public Behaviour {
    RS_OBJECT(UiEventDispatcher, Behaviour)
public:
    static constexpr int kExecutionOrder = -1000;

    /// The dispatcher that handles input now (the most recently enabled one).
    static UiEventDispatcher* current();

    SceneObject* currentSelectedGameObject() const { return selected_.Get(); }
    /// Changes the selection; the old object hears OnDeselect, the new one OnSelect.
    void SetSelectedGameObject(SceneObject* object);

    /// Whether the primary pointer is over a raycast target: any finger of this frame, or
    /// the mouse position when no finger is down (unless the mouse only rests where the last
    /// finger left it).
    bool IsPointerOverGameObject() const;
    /// The same for one finger of this frame (by finger id), or the mouse (kMousePointerId).
    bool IsPointerOverGameObject(int pointerId) const;

    /// Presses and releases a control at its centre through the same steps as a finger;
    /// false (and nothing happens) when `object` is not an active, interactable control on
    /// an enabled canvas with a non-empty rectangle.
    bool Click(SceneObject& object);

    int ExecutionOrder() const override { return kExecutionOrder; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Pointer {
        PointerEventData data;
        Ref<SceneObject> clickTarget;
        bool pressed = false;
        bool seen = false;
    };

    Pointer& PointerFor(int pointerId);
    void ProcessTouches();
    void ProcessMouse();
    void Press(Pointer& pointer, glm::vec2 position, SceneObject* hit);
    void Move(Pointer& pointer, glm::vec2 position, SceneObject* hit);
    void Release(Pointer& pointer, glm::vec2 position, SceneObject* hit, bool allowClick);
    void UpdateHover(Pointer& pointer, SceneObject* hit);
    /// The interactable control that a press on `hit` selects, or null.
    static SceneObject* SelectionFor(SceneObject* hit);

    std::vector<Pointer> pointers_;
    Ref<SceneObject> selected_;
    // Fingers also drive the mouse (see InputSystem); the mouse counts as a pointer of its
    // own only once it moves or presses after the last finger left it.
    bool mouseParked_ = false;
    glm::vec2 mouseParkedAt_{0.0f};
};

}  // namespace engine
