#pragma once
// Range checks for numbers read from outside JSON. nlohmann converts a stored number to the
// field's type with a plain cast: a float beyond the range of an integer is undefined
// behaviour, an integer beyond it wraps. Readers ask here first and refuse what does not fit.

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// Whether `json` is a number that `T` (an arithmetic type) holds: an integer within its range,
/// or a float whose whole part is (an integral `T` drops the fraction), or, for a floating `T`,
/// a finite value within its range. False for anything that is not a number; a boolean only
/// for `bool`.
template <typename T>
bool JsonNumberFits(const nlohmann::json& json);

/// Whether every float anywhere inside `json` fits an `int`: the check for values read by a
/// type's own from_json, whose fields cannot be seen from outside (`int` is the narrowest
/// integer such records hold).
bool JsonFloatsFitInt(const nlohmann::json& json);

}  // namespace engine
