#pragma once
// Implemented by the object that received a pointer's press, to hear the pointer go up (wherever it is then).

namespace engine {

struct PointerEventData;

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
