/*
 * Holds a number within a range and keeps the anchors of the fill and handle in step with it. A
 * press or drag becomes a fraction of the track in UpdateDrag, then a value in SetNormalizedValue,
 * and ends in Set, where the scripted setters arrive too. Set limits the value, stores it, moves
 * the visuals and then calls the listeners.
 */
#include "platform/ui/Slider.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/PointerEventData.h"

#include <cmath>

namespace engine {

RS_DEFINE(Slider, "engine") {
    type.Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

float Slider::Limit(float value) const {
    // NaN and infinities fall back to the minimum; NaN would otherwise pass both comparisons
    // below.
    if (!std::isfinite(value)) value = minValue_;
    // Low end first, so that a range given upside down still yields one of its ends.
    if (value < minValue_)
        value = minValue_;
    else if (value > maxValue_)
        value = maxValue_;
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    // Brings the value into the new range and notifies if that changed it. The visuals are updated
    // again afterwards because Set returns early on an unchanged value, although its place has
    // moved: 5 in 0..10 lies at 0.5, but in 2..10 at 0.375.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    const float limited = Limit(value);
    // Compares after limiting, so dragging on past an end does not notify again.
    if (limited == value_) return;
    value_ = limited;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // Avoids dividing by a range that is practically zero.
    if (std::abs(maxValue_ - minValue_) < 1e-6f) return 0.0f;
    const float t = (value_ - minValue_) / (maxValue_ - minValue_);
    return t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
}

void Slider::SetNormalizedValue(float value) {
    SetValue(minValue_ + (maxValue_ - minValue_) * value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The value is registered as a plain field, so it is limited here without notifying.
    value_ = Limit(value_);
    UpdateVisuals();
}

// Only the anchors on the sliding axis are touched. With RightToLeft and a normalized value of
// 0.25, t is 0.75: the fill spans 0.75..1 and the handle sits at 0.75.
void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float t = Reversed() ? 1.0f - normalizedValue() : normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        if (Reversed()) {
            fill->anchorMin[axis] = t;
            fill->anchorMax[axis] = 1.0f;
        } else {
            fill->anchorMin[axis] = 0.0f;
            fill->anchorMax[axis] = t;
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin[axis] = t;
        handle->anchorMax[axis] = t;
    }
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base records the press that OnDrag later requires.
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable() && IsPressed()) UpdateDrag(eventData);
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The track is what the handle or the fill moves in; the slider itself when it has neither.
    const RectTransform* track = nullptr;
    for (const RectTransform* part : {handleRect.Get(), fillRect.Get()}) {
        if (!part) continue;
        if (const SceneObject* parent = part->GetSceneObject().parentObject())
            track = parent->GetComponent<RectTransform>();
        if (track) break;
    }
    const Rect area = track ? track->ScreenRect() : RectTransform::EnsureOn(GetSceneObject()).ScreenRect();
    const int axis = Axis();
    const float length = area.size()[axis];
    if (length <= 0.0f) return;
    // A track starting at pixel 100 with length 200 and a pointer at 150 give 0.25, or 0.75 when
    // reversed. Clamping lets the pointer leave the track while the value stays at its end.
    float t = (eventData.position[axis] - area.min()[axis]) / length;
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

}  // namespace engine
