/*
 * Buffers raw events until a frame takes the whole batch by swapping in an empty vector.
 */
#include "platform/input/InputSource.h"

#include <utility>

namespace engine {

void InputSource::Push(RawInputEvent event) {
    queue_.push_back(std::move(event));
}

std::vector<RawInputEvent> InputSource::TakeEvents() {
    std::vector<RawInputEvent> events;
    events.swap(queue_);
    return events;
}

}  // namespace engine
