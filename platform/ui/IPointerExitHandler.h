#pragma once
// Implemented to hear a pointer leave the object and its children (a finger leaves when it lifts).

namespace engine {

struct PointerEventData;

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace engine
