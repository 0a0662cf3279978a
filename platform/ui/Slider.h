#pragma once
// A value between minValue and maxValue, shown by a fill and a handle and set by pressing or
// dragging along the slider. The value is limited to the range (and rounded with
// wholeNumbers); responses hear every change made by the user or by SetValue.

#include "platform/content/Callbacks.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
    RS_OBJECT(Slider, Selectable)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    /// Stretched from the low end to the value.
    Ref<RectTransform> fillRect;
    /// Placed at the value.
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    Callbacks<float> onValueChanged;

    float minValue() const { return minValue_; }
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// Where the value lies in the range, 0..1 (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    float Limit(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    /// Moves the value to where the pointer is along the slider.
    void UpdateDrag(const PointerEventData& eventData);
    int Axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }
    bool Reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace engine
