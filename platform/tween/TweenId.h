#pragma once
// Names one tween in the manager's slot table: index + generation, all-zero is none.

#include <cstdint>

namespace engine {

struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool IsNull() const { return index == 0; }
    bool operator==(const TweenId&) const = default;
};

}  // namespace engine
