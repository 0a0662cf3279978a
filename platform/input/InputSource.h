#pragma once
// Where raw input comes from. A backend pushes events as they arrive (or, if it pulls,
// in Pump); the input system drains them once per frame.

#include "platform/input/RawInputEvent.h"

#include <vector>

namespace engine {

class InputSource {
public:
    virtual ~InputSource() = default;

    /// Queues one raw event for the next frame.
    void Push(RawInputEvent event);
    /// Called by the input system at the start of frame `frame`, before it drains the queue.
    virtual void Pump(int frame) { (void)frame; }
    /// Hands over every queued event in arrival order and empties the queue.
    std::vector<RawInputEvent> TakeEvents();

    /// Whether the device reports a touch screen.
    virtual bool TouchSupported() const { return false; }
    /// Screen dots per inch; 0 when unknown.
    virtual float Dpi() const { return 0.0f; }

private:
    std::vector<RawInputEvent> queue_;
};

}  // namespace engine
