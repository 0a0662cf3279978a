#pragma once
// UTF-8 decoding for text drawing. Broken input never stops the text: each bad byte
// becomes U+FFFD and decoding goes on with the next byte.

#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    /// Decodes the code point starting at `position` and advances `position` past it.
    /// Call only while position < text.size().
    static char32_t Next(std::string_view text, std::size_t& position);
};

}  // namespace engine
