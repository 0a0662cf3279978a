#pragma once
// Finds installed font files through fontconfig.

#include <optional>
#include <string>

namespace engine {

class FontLocator {
public:
    /// Path of the installed font of this family and style (e.g. "DejaVu Sans", "Bold"), or
    /// empty when that family is not installed (fontconfig's nearest substitute is not accepted).
    static std::optional<std::string> Find(const std::string& family, const std::string& style);
};

}  // namespace engine
