/*
 * Exercises turning a MemberValue into text, either by a format made of a letter and optional
 * digits, or in the value's own form through Text. The type held by the value matters as well as
 * the number: integers, floats and doubles accept different formats and show different digits.
 * Separators come from the FormatProvider passed to Format, and Text takes none.
 */
#include "utilities/ValueFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace ZarvoGame::Utilities::Extensions {
namespace {

TEST(ValueFormatterTest, NumberFormatsTable) {
    struct Case {
        MemberValue value;
        const char* format;
        const char* expected;
    };
    // 0.125 is exact in binary, so it is a true half at two decimals. 0.1f is really
    // 0.10000000149..., which ten decimals make visible. 999.996 carries into a new digit. D4
    // counts digits without the sign, so -42 becomes -0042. E writes at least three exponent
    // digits but G only two, and -1 in hexadecimal has eight digits although it is held in 64
    // bits.
    const std::vector<Case> cases{
        {2.5f, "F1", "2.5"},
        {2.5, "F", "2.50"},     // fixed defaults to two decimals
        {0.125, "F2", "0.13"},  // an exact half rounds away from zero
        {-0.125, "F2", "-0.13"},
        {-0.04, "F1", "0.0"},           // no sign on a rounded zero
        {0.1f, "F10", "0.1000000015"},  // the float's exact value
        {999.996, "F2", "1000.00"},
        {std::int64_t{1234567}, "N0", "1,234,567"},
        {-1234.5, "N1", "-1,234.5"},
        {std::int64_t{42}, "D5", "00042"},
        {std::int64_t{-42}, "D4", "-0042"},
        {12345.678, "E3", "1.235E+004"},
        {0.00012, "e2", "1.20e-004"},
        {0.125, "P1", "12.5 %"},
        {std::int64_t{255}, "X", "FF"},
        {std::int64_t{255}, "x4", "00ff"},
        {std::int64_t{-1}, "X", "FFFFFFFF"},
        {0.1 + 0.2, "G", "0.30000000000000004"},  // shortest text that reads back the same
        {1e15, "G", "1E+15"},
        {123456.0, "G3", "1.23E+05"},
        {0.0001, "G", "0.0001"},
        {0.00001, "G", "1E-05"},
        {std::int64_t{7}, "F2", "7.00"},
        {1.5, "R", "1.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueFormatter::Format(c.value, c.format, FormatProvider::Invariant()), c.expected)
            << c.format;
}

TEST(ValueFormatterTest, CultureSeparatorsAndOwnTextForms) {
    const FormatProvider german{",", ".", " "};
    // The group dot and the decimal comma swap their invariant roles: 1234.5 becomes 1.234,50.
    EXPECT_EQ(ValueFormatter::Format(1234.5, "N2", german), "1.234,50");
    EXPECT_EQ(ValueFormatter::Format(0.5f, "P0", german), "50 %");

    EXPECT_EQ(ValueFormatter::Text(0.1f), "0.1");
    EXPECT_EQ(ValueFormatter::Text(1e7f), "1E+07");
    EXPECT_EQ(ValueFormatter::Text(std::int64_t{-3}), "-3");
    EXPECT_EQ(ValueFormatter::Text(false), "False");
    EXPECT_EQ(ValueFormatter::Text(std::string("text")), "text");
    EXPECT_EQ(ValueFormatter::Text(std::numeric_limits<double>::quiet_NaN()), "NaN");
    // Infinity has no digits to format, so neither the two decimals nor the separators affect it.
    EXPECT_EQ(ValueFormatter::Format(-std::numeric_limits<float>::infinity(), "F2", german), "-Infinity");
}

TEST(ValueFormatterTest, RefusesWhatCannotBeFormatted) {
    const FormatProvider invariant = FormatProvider::Invariant();
    // A default-constructed MemberValue holds nothing, and it is refused with or without a format.
    EXPECT_THROW(ValueFormatter::Text(MemberValue()), std::invalid_argument);
    EXPECT_THROW(ValueFormatter::Format(MemberValue(), "F1", invariant), std::invalid_argument);
    EXPECT_THROW(ValueFormatter::Format(std::string("x"), "F1", invariant), std::invalid_argument);
    EXPECT_THROW(ValueFormatter::Format(1.5, "D2", invariant),
                 std::invalid_argument);  // digits are for integers
    EXPECT_THROW(ValueFormatter::Format(1.5, "X", invariant), std::invalid_argument);
    EXPECT_THROW(ValueFormatter::Format(1.5, "Q", invariant), std::invalid_argument);
    // The whole format must be understood; a leftover character after the digits is refused, not
    // ignored.
    EXPECT_THROW(ValueFormatter::Format(1.5, "F1x", invariant), std::invalid_argument);
    EXPECT_THROW(ValueFormatter::Format(1.5, "#.##", invariant), std::invalid_argument);
}

}  // namespace
}  // namespace ZarvoGame::Utilities::Extensions
