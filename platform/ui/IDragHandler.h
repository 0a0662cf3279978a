#pragma once
// Implemented to hear a pressed pointer move (every frame it moves, until it goes up).

namespace engine {

struct PointerEventData;

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
