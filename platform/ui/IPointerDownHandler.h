#pragma once
// Implemented by any behaviour that wants to hear a pointer go down on its object (or a child without its own
// handler).

namespace engine {

struct PointerEventData;

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine
