#pragma once
// A preference keeps the type it was written with: reading it as another type gives the
// caller's default, as the classic engine preferences store does.

#include <string>
#include <variant>

namespace engine {

/// An integer, float or string preference value.
using PreferenceValue = std::variant<int, float, std::string>;

}  // namespace engine
