#pragma once
// The payload of engine callbacks that carry no data (a button's click). All values are equal.

namespace engine {

struct NoPayload {
    bool operator==(const NoPayload&) const { return true; }
};

}  // namespace engine
