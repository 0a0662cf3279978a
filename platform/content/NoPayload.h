#pragma once
// The payload of bound callbacks that carry no data (a button's click, a key press, the end of
// an animation). All values are equal.

namespace engine {

struct NoPayload {
    bool operator==(const NoPayload&) const { return true; }
};

}  // namespace engine
