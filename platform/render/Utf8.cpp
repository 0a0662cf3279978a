/*
 * Decodes one code point per call: the lead byte sets the length, first payload bits and smallest
 * legal value, and the assembled value is range-checked last.
 */
#include "platform/render/Utf8.h"

namespace engine {

char32_t Utf8::Next(std::string_view text, std::size_t& position) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(position);
    if (lead < 0x80) {
        ++position;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        ++position;  // Stray continuation byte or invalid lead.
        return kReplacement;
    }
    // Checked before any continuation byte is read, so a sequence cut off by the end never indexes
    // past the text.
    if (position + static_cast<std::size_t>(length) > text.size()) {
        ++position;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(position + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // Skips the lead alone, so the byte that broke the sequence is decoded afresh: E2 41
            // 42 gives U+FFFD, then 'A'.
            ++position;
            return kReplacement;
        }
        // C3 A9: 0x03 shifted by six, plus 0x29, gives 0xE9.
        value = (value << 6) | (next & 0x3F);
    }
    // Advancing before the range check makes C0 80 yield one U+FFFD, not two.
    position += static_cast<std::size_t>(length);
    // Overlong forms, surrogates and values past Unicode are not characters.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kReplacement;
    return value;
}

}  // namespace engine
