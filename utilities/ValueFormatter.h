#pragma once
// Text forms of member values for text templates, with the standard numeric format texts:
// F (fixed), N (grouped), D (integer digits), E (exponent), G (general), P (percent),
// X (hexadecimal) and R (round trip), each with an optional precision ("F1", "D5", "E3").
// Rounding is half away from zero on the exact value.

#include "utilities/FormatProvider.h"
#include "utilities/MemberValue.h"

#include <string>
#include <string_view>

namespace ZarvoGame::Utilities::Extensions {

class ValueFormatter {
public:
    /// The value's own text form. Raises std::invalid_argument for an absent value.
    static std::string Text(const MemberValue& value);
    /// The value formatted by `format`. Raises std::invalid_argument for an absent value,
    /// for a value that has no formatting (text, flags), and for an unknown format.
    static std::string Format(const MemberValue& value, std::string_view format,
                              const FormatProvider& provider);
};

}  // namespace ZarvoGame::Utilities::Extensions
