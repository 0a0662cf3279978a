/*
 * Checks the range tests that run before a JSON number is cast to a C++ type. JsonNumberFits
 * answers for one value and one target type, and JsonFloatsFitInt walks a whole document looking
 * for floats beyond int. Values are parsed from text where the parser's choice between integer and
 * floating-point storage matters.
 */
#include "platform/storage/JsonNumbers.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace engine {
namespace {

// One JSON text and the expected answer for each target type. The text is parsed rather than built
// in C++, so "2147483648" arrives as an integer and "2147483648.0" as a double.
struct NumberCase {
    const char* text;
    bool fitsInt, fitsUnsigned, fitsLongLong, fitsFloat;
};

// The edges where a cast stops being defined: the whole part decides for integers.
TEST(JsonNumbersTest, NumbersFitOnlyTheTypesThatHoldThem) {
    // A fraction is cut off before the range counts: -0.5 becomes 0 and fits unsigned, while -1.0
    // does not. 9.2233720368547758e18 is 2^63 as a double, one more than long long holds, but its
    // negative is exactly the lowest long long.
    const NumberCase cases[] = {
        {"0", true, true, true, true},
        {"2147483647", true, true, true, true},
        {"2147483648", false, true, true, true},
        {"-2147483648", true, false, true, true},
        {"-2147483649", false, false, true, true},
        {"2147483647.9", true, true, true, true},
        {"2147483648.0", false, true, true, true},
        {"-2147483648.9", true, false, true, true},
        {"-0.5", true, true, true, true},
        {"-1.0", true, false, true, true},
        {"4294967296", false, false, true, true},
        {"18446744073709551615", false, false, false, true},
        {"9.2233720368547758e18", false, false, false, true},
        {"-9.2233720368547758e18", false, false, true, true},
        {"4.4e59", false, false, false, false},
        {"-1e300", false, false, false, false},
        {"\"12\"", false, false, false, false},
        {"true", false, false, false, false},
        {"null", false, false, false, false},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        const nlohmann::json json = nlohmann::json::parse(c.text);
        EXPECT_EQ(JsonNumberFits<int>(json), c.fitsInt);
        EXPECT_EQ(JsonNumberFits<unsigned>(json), c.fitsUnsigned);
        EXPECT_EQ(JsonNumberFits<long long>(json), c.fitsLongLong);
        EXPECT_EQ(JsonNumberFits<float>(json), c.fitsFloat);
        EXPECT_EQ(JsonNumberFits<double>(json), json.is_number());
    }
    EXPECT_TRUE(JsonNumberFits<bool>(nlohmann::json(false)));
    // A bool takes only JSON true or false; the number 1 is not converted.
    EXPECT_FALSE(JsonNumberFits<bool>(nlohmann::json(1)));
    EXPECT_TRUE(JsonNumberFits<char>(nlohmann::json(65)));
    EXPECT_FALSE(JsonNumberFits<char>(nlohmann::json(300)));
    EXPECT_FALSE(JsonNumberFits<short>(nlohmann::json(40000.0)));
}

TEST(JsonNumbersTest, AFloatTooLargeForAnIntAnywhereInsideIsFound) {
    EXPECT_TRUE(JsonFloatsFitInt(nlohmann::json::parse(R"({"a": [1.5, 4294967296, {"b": -7.0}]})")));
    EXPECT_FALSE(JsonFloatsFitInt(nlohmann::json::parse(R"({"a": [1.5, {"b": [3e9]}]})")));
}

}  // namespace
}  // namespace engine
