#pragma once
// Implemented to hear a click: a pointer went down and up again over the same handler object.

namespace engine {

struct PointerEventData;

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
