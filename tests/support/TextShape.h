#pragma once
// Checks a text against a shape: '9' stands for any digit, 'f' for any lowercase hex digit,
// every other character for itself. (std::regex trips GCC 12's uninitialised-use warning.)

#include <string_view>

namespace engine::testing {

inline bool HasShape(std::string_view text, std::string_view shape) {
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = c >= '0' && c <= '9';
        if (shape[i] == '9' ? !digit : shape[i] == 'f' ? !(digit || (c >= 'a' && c <= 'f')) : c != shape[i])
            return false;
    }
    return true;
}

}  // namespace engine::testing
