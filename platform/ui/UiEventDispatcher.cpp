/*
 * Turns touches or the mouse into events on UI objects. Each frame the current dispatcher raycasts
 * every pointer, updates its hover chain, and then runs Press, Move or Release on its Pointer
 * record. That record carries the targets chosen at press time through to the release, so drag and
 * up reach them wherever the pointer has gone. Click sends a scripted press and release through
 * the same two steps.
 */
#include "platform/ui/UiEventDispatcher.h"

#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/IDeselectHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/ISelectHandler.h"
#include "platform/ui/LayoutFrame.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiRaycaster.h"

#include <algorithm>

namespace engine {
namespace {

// Enabled dispatchers of this thread in the order they were enabled; the last live one is current.
std::vector<Ref<UiEventDispatcher>>& Enabled() {
    static thread_local std::vector<Ref<UiEventDispatcher>> enabled;
    return enabled;
}

SceneObject* HitAt(glm::vec2 screenPoint) {
    return UiRaycaster::Raycast(screenPoint).object;
}

/// `object` and its ancestors, nearest first.
std::vector<Ref<SceneObject>> ChainOf(SceneObject* object) {
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* o = object; o; o = o->parentObject()) chain.emplace_back(o);
    return chain;
}

bool Holds(const std::vector<Ref<SceneObject>>& chain, const Ref<SceneObject>& object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
}

}  // namespace

RS_DEFINE(UiEventDispatcher, "engine") {}

UiEventDispatcher* UiEventDispatcher::current() {
    auto& list = Enabled();
    while (!list.empty() && !list.back()) list.pop_back();
    return list.empty() ? nullptr : list.back().Get();
}

void UiEventDispatcher::OnEnable() {
    Enabled().push_back(this);
}

void UiEventDispatcher::OnDisable() {
    auto& list = Enabled();
    // Also sweeps out dead references anywhere in the list, while current() only trims them from
    // the end.
    list.erase(
        std::remove_if(list.begin(), list.end(), [this](const auto& r) { return !r || r.Get() == this; }),
        list.end());
    pointers_.clear();  // presses in progress end without up or click
}

void UiEventDispatcher::SetSelectedGameObject(SceneObject* object) {
    SceneObject* old = selected_.Get();
    if (old == object) return;
    // Stored before the handlers run, so a deselect handler that reads the selection sees the new
    // one.
    selected_ = object;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may already have chosen something else.
    if (object && selected_.Get() == object)
        ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

bool UiEventDispatcher::IsPointerOverGameObject() const {
    const auto& touches = Input::touches();
    // While fingers are down the mouse position is not consulted.
    if (touches.empty()) {
        const glm::vec2 mouse(Input::mousePosition());
        if (mouseParked_ && mouse == mouseParkedAt_) return false;  // only a finger's leftover
        return IsPointerOverGameObject(PointerEventData::kMousePointerId);
    }
    return std::any_of(touches.begin(), touches.end(),
                       [](const Touch& t) { return HitAt(t.position) != nullptr; });
}

bool UiEventDispatcher::IsPointerOverGameObject(int pointerId) const {
    if (pointerId == PointerEventData::kMousePointerId) {
        const glm::vec3 mouse = Input::mousePosition();
        return HitAt({mouse.x, mouse.y}) != nullptr;
    }
    for (const Touch& touch : Input::touches())
        if (touch.fingerId == pointerId) return HitAt(touch.position) != nullptr;
    return false;
}

// Acts as a click at the centre of the object's rectangle. It needs an active object, at least one
// interactable Selectable on it, an enabled canvas above and a non-empty rectangle. No raycast is
// made, so an element lying on top does not block it. True means that press and release were
// carried out, whether or not a click handler was there.
bool UiEventDispatcher::Click(SceneObject& object) {
    if (!object.activeInHierarchy()) return false;
    const auto controls = object.GetComponents<Selectable>();
    if (std::none_of(controls.begin(), controls.end(),
                     [](const Selectable* s) { return s->IsInteractable(); }))
        return false;
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return false;
    const Rect rect = LayoutFrame::Of(object).ScreenRect();
    // Written as a negated test so that NaN sizes are refused too.
    if (!(rect.width > 0.0f && rect.height > 0.0f)) return false;

    // A local record, so the presses of real pointers stay untouched.
    Pointer scripted;
    scripted.data.pointerId = PointerEventData::kScriptedPointerId;
    Press(scripted, rect.center(), &object);
    Release(scripted, rect.center(), &object, true);
    return true;
}

void UiEventDispatcher::Update() {
    if (current() != this) return;  // a second dispatcher waits until it is the current one
    if (Input::touchCount() > 0)
        ProcessTouches();
    else
        ProcessMouse();
}

UiEventDispatcher::Pointer& UiEventDispatcher::PointerFor(int pointerId) {
    for (Pointer& p : pointers_)
        if (p.data.pointerId == pointerId) return p;
    Pointer& added = pointers_.emplace_back();
    added.data.pointerId = pointerId;
    return added;
}

void UiEventDispatcher::ProcessTouches() {
    // Every finger's state exists before any handler runs, so the references below stay valid
    // (handlers cannot add pointers, and this frame's touch list cannot change under them).
    const auto& touches = Input::touches();
    // Remembers where the mouse stood during touch input, so that ProcessMouse can ignore that
    // position afterwards.
    mouseParked_ = true;
    mouseParkedAt_ = glm::vec2(Input::mousePosition());
    for (const Touch& touch : touches) PointerFor(touch.fingerId);
    // Each finger in the current list sets its mark again; records left unmarked are released and
    // erased at the end.
    for (Pointer& p : pointers_) p.seen = false;
    for (const Touch& touch : touches) {
        Pointer& pointer = PointerFor(touch.fingerId);
        pointer.seen = true;
        SceneObject* hit = HitAt(touch.position);
        UpdateHover(pointer, hit);
        switch (touch.phase) {
            case TouchPhase::Began:
                // A new touch under an id that is still pressed means its end was never handled,
                // so the old press is closed without a click.
                if (pointer.pressed) Release(pointer, touch.position, hit, false);
                Press(pointer, touch.position, hit);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (pointer.pressed) Move(pointer, touch.position, hit);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // A cancelled touch still delivers the up event, but no click.
                if (pointer.pressed) Release(pointer, touch.position, hit, touch.phase == TouchPhase::Ended);
                UpdateHover(pointer, nullptr);
                pointer.seen = false;  // finished: forgotten below
                break;
        }
    }
    // Fingers that are gone leave no press behind; the mouse's state rests until it is used again.
    for (Pointer& p : pointers_)
        if (!p.seen && p.pressed && p.data.pointerId != PointerEventData::kMousePointerId)
            Release(p, p.data.position, nullptr, false);
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                   [](const Pointer& p) {
                                       // The mouse record survives touch frames, keeping its hover
                                       // and press for later.
                                       return !p.seen &&
                                              p.data.pointerId != PointerEventData::kMousePointerId;
                                   }),
                    pointers_.end());
}

void UiEventDispatcher::ProcessMouse() {
    const glm::vec3 mouse = Input::mousePosition();
    const glm::vec2 position(mouse.x, mouse.y);
    if (mouseParked_) {
        // Stays parked until the mouse moves, its button is held or its button goes up.
        if (position == mouseParkedAt_ && !Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) return;
        mouseParked_ = false;
    }
    Pointer& pointer = PointerFor(PointerEventData::kMousePointerId);
    SceneObject* hit = HitAt(position);
    UpdateHover(pointer, hit);
    if (Input::GetMouseButtonDown(0)) {
        if (pointer.pressed) Release(pointer, position, hit, false);
        Press(pointer, position, hit);
    } else if (pointer.pressed) {
        Move(pointer, position, hit);
    }
    // Not an else branch, so a button pressed and released within one frame still gives a full
    // click.
    if (Input::GetMouseButtonUp(0) && pointer.pressed) Release(pointer, position, hit, true);
}

// Fills in the event data first, since handlers receive it by reference. Selection changes next,
// so a press on nothing selectable clears it. The click and drag targets are fixed before the down
// handler runs, so what that handler changes in the scene does not redirect them.
void UiEventDispatcher::Press(Pointer& pointer, glm::vec2 position, SceneObject* hit) {
    PointerEventData& data = pointer.data;
    data.position = position;
    data.pressPosition = position;
    data.delta = {0.0f, 0.0f};
    data.pointerCurrentRaycast = hit;
    pointer.pressed = true;

    SetSelectedGameObject(SelectionFor(hit));
    SceneObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    pointer.clickTarget = click;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    data.pointerPress = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit);
    ExecuteEvents::Execute<IPointerDownHandler>(data.pointerPress.Get(),
                                                [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Without a down handler the click target counts as the pressed object, and Release sends the
    // up event to it.
    if (!data.pointerPress.IsSet()) data.pointerPress = click;
}

void UiEventDispatcher::Move(Pointer& pointer, glm::vec2 position, SceneObject* hit) {
    PointerEventData& data = pointer.data;
    // Measured from the previous position, not from the press: going from (100, 50) to (104, 50)
    // gives (4, 0). A resting pointer sends no drag event.
    data.delta = position - data.position;
    data.position = position;
    data.pointerCurrentRaycast = hit;
    if (data.delta != glm::vec2(0.0f))
        ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(),
                                             [&data](IDragHandler& h) { h.OnDrag(data); });
}

// The order is a last drag, up, then click. The up event goes to the pressed object even when the
// pointer has left it, but a click needs the release to resolve to the same click handler as the
// press. The targets are reset last, so the handlers can still read them from the event data.
void UiEventDispatcher::Release(Pointer& pointer, glm::vec2 position, SceneObject* hit, bool allowClick) {
    Move(pointer, position, hit);  // the last movement counts
    PointerEventData& data = pointer.data;
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(),
                                              [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    SceneObject* click = pointer.clickTarget.Get();
    if (allowClick && click && ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit) == click)
        ExecuteEvents::Execute<IPointerClickHandler>(
            click, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
    pointer.clickTarget.Reset();
    pointer.pressed = false;
}

// Compares the ancestor chains of the old and new hit and notifies only where they differ. Moving
// between two buttons in one panel sends exit to the first and enter to the second, and nothing to
// the panel. A null hit sends exit along the whole old chain.
void UiEventDispatcher::UpdateHover(Pointer& pointer, SceneObject* hit) {
    PointerEventData& data = pointer.data;
    if (data.pointerEnter.Get() == hit) return;
    const auto before = ChainOf(data.pointerEnter.Get());
    const auto after = ChainOf(hit);
    data.pointerEnter = hit;
    for (const Ref<SceneObject>& o : before)
        if (!Holds(after, o))
            ExecuteEvents::Execute<IPointerExitHandler>(
                o.Get(), [&data](IPointerExitHandler& h) { h.OnPointerExit(data); });
    for (const Ref<SceneObject>& o : after)
        if (!Holds(before, o))
            ExecuteEvents::Execute<IPointerEnterHandler>(
                o.Get(), [&data](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

// The nearest object with an active, enabled control decides. If that control is not interactable
// the result is null, and the search does not go on to a control further up; disabled controls are
// passed over.
SceneObject* UiEventDispatcher::SelectionFor(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parentObject()) {
        for (Selectable* control : o->GetComponents<Selectable>())
            if (control->isActiveAndEnabled()) return control->IsInteractable() ? o : nullptr;
    }
    return nullptr;
}

}  // namespace engine
