/*
 * Turns a member value into text by way of a Decimal, which holds the digits as characters.
 * Floating-point values are read into it through std::to_chars, once with their full expansion and
 * once with the shortest digits that read back the same. Format parses the format text into a
 * Specifier, visits the value and passes both decimals to FormatNumber, which picks a layout.
 * Fixed, Scientific and General take their Decimal by value and round that copy, so the caller's
 * number stays intact. Text needs no specifier and goes straight to the shortest form.
 */
#include "utilities/ValueFormatter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace ZarvoGame::Utilities::Extensions {
namespace {

// A decimal number 0.digits × 10^exponent; zero has no digits. Kept as text so that rounding
// works on the exact value, not on a binary approximation of it.
struct Decimal {
    // Stays set for negative zero and for a number rounded away to nothing; Sign decides whether a
    // minus is shown.
    bool negative = false;
    std::string digits;
    // Places the decimal point relative to the first digit: 125 is "125" with exponent 3, and 0.05
    // is "5" with exponent -1.
    int exponent = 0;
};

// The exponent fixes the point, so trailing zeros carry no value: 1200 becomes "12" with exponent
// 4. A number left without digits gets exponent 0, which gives zero a single form that the layouts
// recognise by its empty digits.
void StripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
}

// "d.ddde±x" from to_chars into a Decimal.
Decimal ParseScientific(const char* first, const char* last) {
    Decimal d;
    const char* p = first;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    while (p != last && *p != 'e') {
        if (*p != '.') d.digits += *p;
        ++p;
    }
    int exponent = 0;
    // from_chars refuses a leading plus, so it is skipped here; a minus is left for from_chars to
    // read.
    if (p != last) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, exponent);
    // to_chars puts the point after the first digit and Decimal puts it before, hence the extra
    // one: "1.25e+02" becomes "125" with exponent 3.
    d.exponent = exponent + 1;
    const auto firstNonZero = d.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        d.digits.clear();
    } else {
        d.digits.erase(0, firstNonZero);
        d.exponent -= static_cast<int>(firstNonZero);
    }
    StripTrailingZeros(d);
    return d;
}

// Every binary double has a finite decimal expansion of at most 767 significant digits.
Decimal ExactDecimal(double value) {
    // Room for 800 decimals plus the sign, leading digit, point and exponent.
    char buffer[900];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 800);
    return ParseScientific(buffer, result.ptr);
}

template <typename F>
Decimal ShortestDecimal(F value) {
    char buffer[64];
    // With no precision given, to_chars writes the fewest digits that read back as the same F, so
    // the type matters: 0.1f gives 0.1, but widened to double first it would give
    // 0.10000000149011612.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return ParseScientific(buffer, result.ptr);
}

Decimal IntegerDecimal(std::int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // Negating in unsigned arithmetic keeps the smallest 64-bit value correct, where negating the
    // signed value would overflow.
    const std::uint64_t magnitude =
        d.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    d.digits = std::to_string(magnitude);
    // The exponent must be taken before trailing zeros are stripped, because it counts all the
    // integer digits.
    d.exponent = static_cast<int>(d.digits.size());
    if (magnitude == 0) d.digits.clear();
    StripTrailingZeros(d);
    return d;
}

// Keeps `count` significant digits, rounding half away from zero.
void RoundToSignificant(Decimal& d, int count) {
    if (static_cast<int>(d.digits.size()) <= count) return;
    // The first digit lies at least one place below the last one kept, so the number cannot reach
    // half a unit: 0.004 to one decimal has count -1 and becomes zero.
    if (count < 0) {
        d.digits.clear();
        StripTrailingZeros(d);
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
    d.digits.resize(static_cast<std::size_t>(count));
    if (up) {
        // Carries through trailing nines. 9.996 to two decimals keeps "999", which turns to "000".
        int i = count - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
            d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            // The carry ran past the first digit, so a new leading 1 moves the point: "000"
            // becomes "1000" with exponent 2, which is 10. A count of 0 also ends here, so 0.6
            // without decimals becomes 1.
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    StripTrailingZeros(d);
}

std::string Group(const std::string& integer, const std::string& separator) {
    std::string grouped;
    const std::size_t n = integer.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A separator goes wherever a multiple of three digits remains: 1234567 is split before
        // the 2 and the 5. The input must hold digits only, so Fixed adds the sign outside.
        if (i > 0 && (n - i) % 3 == 0) grouped += separator;
        grouped += integer[i];
    }
    return grouped;
}

// Call this after rounding, so that -0.001 with two decimals reads "0.00" and not "-0.00".
std::string Sign(const Decimal& d) {
    return d.negative && !d.digits.empty() ? "-" : "";
}

// Fixed point with `fraction` digits after the separator.
std::string Fixed(Decimal d, int fraction, const FormatProvider& provider, bool grouped) {
    // Digits before the point plus decimals give the significant digits to keep. Rounding may
    // raise the exponent, so the loops below must run after it.
    RoundToSignificant(d, d.exponent + fraction);
    std::string integer;
    std::string decimals;
    for (int position = 0; position < d.exponent; ++position)
        integer +=
            position < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(position)] : '0';
    if (integer.empty()) integer.push_back('0');
    // Positions before the first digit or past the last read as zero: 0.05 has exponent -1, so
    // positions -1 and 0 give "05".
    for (int position = d.exponent; position < d.exponent + fraction; ++position)
        decimals += position >= 0 && position < static_cast<int>(d.digits.size())
                        ? d.digits[static_cast<std::size_t>(position)]
                        : '0';
    std::string text = Sign(d);
    text += grouped ? Group(integer, provider.groupSeparator) : integer;
    if (fraction > 0) {
        text += provider.decimalSeparator;
        text += decimals;
    }
    return text;
}

// d.ddd with `fraction` digits, then the exponent with at least `exponentDigits` digits.
std::string Scientific(Decimal d, int fraction, bool trimZeros, char letter, int exponentDigits,
                       const FormatProvider& provider) {
    RoundToSignificant(d, fraction + 1);
    const int exponent = d.digits.empty() ? 0 : d.exponent - 1;
    std::string mantissa = d.digits.empty() ? "0" : d.digits.substr(0, 1);
    std::string rest = d.digits.size() > 1 ? d.digits.substr(1) : "";
    // Rounding left at most `fraction` digits here, so resizing only pads: 1234.5 with two
    // decimals gives "1.23E+003" when three exponent digits are asked for.
    if (!trimZeros) rest.resize(static_cast<std::size_t>(fraction), '0');
    if (!rest.empty()) mantissa += provider.decimalSeparator + rest;
    std::string exponentText = std::to_string(std::abs(exponent));
    if (static_cast<int>(exponentText.size()) < exponentDigits)
        exponentText.insert(0, static_cast<std::size_t>(exponentDigits) - exponentText.size(), '0');
    return Sign(d) + mantissa + letter + (exponent < 0 ? '-' : '+') + exponentText;
}

// General: fixed while the exponent is below `precision` and above -5, else scientific.
// The digits are rounded to `precision` first only when asked (the shortest form keeps them all).
std::string General(Decimal d, int precision, bool round, char letter, const FormatProvider& provider) {
    // Rounding comes before the choice of layout because it can raise the exponent: 999.9 to three
    // digits becomes 1000 and is written "1E+03".
    if (round) RoundToSignificant(d, precision);
    const int exponent = d.digits.empty() ? 0 : d.exponent - 1;
    const int digitsAfterFirst = std::max(0, static_cast<int>(d.digits.size()) - 1);
    if (exponent >= precision || exponent <= -5)
        return Scientific(d, digitsAfterFirst, true,
                          std::islower(static_cast<unsigned char>(letter)) ? 'e' : 'E', 2, provider);
    // Asks for just the decimals the digits need, so Fixed neither rounds nor pads.
    return Fixed(d, std::max(0, static_cast<int>(d.digits.size()) - d.exponent), provider, false);
}

std::string Hexadecimal(std::int64_t value, int minDigits, bool upper) {
    // Negative values that fit 32 bits are shown as 32-bit two's complement, so -1 gives FFFFFFFF;
    // lower ones use all 64 bits.
    const std::uint64_t bits = value >= INT32_MIN && value < 0 ? static_cast<std::uint32_t>(value)
                                                               : static_cast<std::uint64_t>(value);
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
    std::string text(buffer, result.ptr);
    if (upper)
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (static_cast<int>(text.size()) < minDigits)
        text.insert(0, static_cast<std::size_t>(minDigits) - text.size(), '0');
    return text;
}

struct Specifier {
    char letter;
    std::optional<int> precision;
};

// Checks the shape only: a letter, then optionally a number up to 999 that must use up the rest of
// the text. Whether the letter is supported is left to FormatNumber.
Specifier ParseSpecifier(std::string_view format) {
    const auto invalid = [&] {
        return std::invalid_argument("Format \"" + std::string(format) +
                                     "\" is not a supported number format");
    };
    if (format.empty() || !std::isalpha(static_cast<unsigned char>(format.front()))) throw invalid();
    Specifier specifier{format.front(), std::nullopt};
    if (format.size() > 1) {
        int precision = 0;
        const auto* first = format.data() + 1;
        const auto* last = format.data() + format.size();
        const auto result = std::from_chars(first, last, precision);
        if (result.ec != std::errc() || result.ptr != last || precision > 999) throw invalid();
        specifier.precision = precision;
    }
    return specifier;
}

std::optional<std::string> NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return std::nullopt;
}

// One number formatted by a parsed specifier.
std::string FormatNumber(const Decimal& exact, const Decimal& shortest, bool isInteger, int shortestPrecision,
                         std::int64_t integer, const Specifier& specifier, std::string_view format,
                         const FormatProvider& provider) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(specifier.letter)));
    const bool upper = std::isupper(static_cast<unsigned char>(specifier.letter)) != 0;
    switch (lower) {
        case 'f':
            return Fixed(exact, specifier.precision.value_or(2), provider, false);
        case 'n':
            return Fixed(exact, specifier.precision.value_or(2), provider, true);
        case 'e':
            return Scientific(exact, specifier.precision.value_or(6), false, upper ? 'E' : 'e', 3, provider);
        case 'p': {
            Decimal percent = exact;
            // Moving the point two places multiplies by 100 without any binary rounding. Zero is
            // skipped to keep its exponent at 0.
            if (!percent.digits.empty()) percent.exponent += 2;
            return Fixed(percent, specifier.precision.value_or(2), provider, false) +
                   provider.percentSpacing + "%";
        }
        case 'g':
            // A precision of 0 counts as none and gives the shortest form.
            if (specifier.precision.value_or(0) > 0)
                return General(exact, *specifier.precision, true, specifier.letter, provider);
            return General(shortest, shortestPrecision, false, specifier.letter, provider);
        case 'r':
            return General(shortest, shortestPrecision, false, specifier.letter, provider);
        case 'd':
            if (isInteger) {
                std::string digits = exact.digits.empty() ? "0" : Fixed(exact, 0, provider, false);
                // The minus is taken off before padding and put back after, so the width counts
                // digits only: -5 with "D3" gives "-005".
                if (!digits.empty() && digits.front() == '-') digits.erase(0, 1);
                const int width = specifier.precision.value_or(0);
                if (static_cast<int>(digits.size()) < width)
                    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
                return Sign(exact) + digits;
            }
            break;
        case 'x':
            if (isInteger) return Hexadecimal(integer, specifier.precision.value_or(0), upper);
            break;
        default:
            break;
    }
    throw std::invalid_argument("Format \"" + std::string(format) + "\" is not a supported number format");
}

}  // namespace

std::string ValueFormatter::Text(const MemberValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                throw std::invalid_argument("The member has no value");
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return std::to_string(v);
            } else {
                if (auto special = NonFiniteText(static_cast<double>(v))) return *special;
                // The 7 or 15 only sets where scientific notation starts; no digits are dropped. A
                // float of 1234567 stays as it is, while 10000000 becomes "1E+07".
                return General(ShortestDecimal(v), std::is_same_v<T, float> ? 7 : 15, false, 'G',
                               FormatProvider::Invariant());
            }
        },
        value);
}

std::string ValueFormatter::Format(const MemberValue& value, std::string_view format,
                                   const FormatProvider& provider) {
    const Specifier specifier = ParseSpecifier(format);
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                throw std::invalid_argument("The member has no value");
            } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool>) {
                throw std::invalid_argument("Format \"" + std::string(format) +
                                            "\" cannot be applied to text or flags");
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                const Decimal d = IntegerDecimal(v);
                // An integer's exact and shortest digits are the same. A 64-bit integer has at
                // most 19 digits, so a limit of 19 keeps plain G and R in fixed notation.
                return FormatNumber(d, d, true, 19, v, specifier, format, provider);
            } else {
                // Must come before the conversions, since ParseScientific expects digits and not
                // the words to_chars writes for these values.
                if (auto special = NonFiniteText(static_cast<double>(v))) return *special;
                // Widening a float to double is exact, so 0.1f shows its stored value with "F10",
                // 0.1000000015, but reads 0.1 with "G".
                return FormatNumber(ExactDecimal(static_cast<double>(v)), ShortestDecimal(v), false,
                                    std::is_same_v<T, float> ? 7 : 15, 0, specifier, format, provider);
            }
        },
        value);
}

}  // namespace ZarvoGame::Utilities::Extensions
