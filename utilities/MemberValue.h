#pragma once
// A value read from an object's named member for a text template: text, a flag, an integer,
// a float or a double, or nothing (an absent value).

#include <cstdint>
#include <string>
#include <variant>

namespace ZarvoGame::Utilities::Extensions {

using MemberValue = std::variant<std::monostate, std::string, bool, std::int64_t, float, double>;

}  // namespace ZarvoGame::Utilities::Extensions
