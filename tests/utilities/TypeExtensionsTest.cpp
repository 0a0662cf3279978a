/*
 * Exercises listing the members of an enum and converting names, numeric text and integers to enum
 * values, for one enum with implicit values and one with a negative member.
 */
#include "utilities/TypeExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace ZarvoGame::Utilities::Extensions {
namespace {

enum class Mood { Calm, Angry, Sleepy };
enum class Signed : int { Zero = 0, One = 1, MinusOne = -1 };

TEST(TypeExtensionsTest, ValuesListsMembersInUnsignedValueOrder) {
    EXPECT_EQ(TypeExtensions::Values<Mood>(), (std::vector<Mood>{Mood::Calm, Mood::Angry, Mood::Sleepy}));
    // -1 is the largest value when read as unsigned, so it comes last.
    EXPECT_EQ(TypeExtensions::Values<Signed>(),
              (std::vector<Signed>{Signed::Zero, Signed::One, Signed::MinusOne}));
}

TEST(TypeExtensionsTest, ToEnumTakesExactNamesAndAnyNumber) {
    EXPECT_EQ(TypeExtensions::ToEnum<Mood>("Angry"), Mood::Angry);
    // Text that holds a number is converted by value: counting from Calm = 0, 2 is Sleepy.
    EXPECT_EQ(TypeExtensions::ToEnum<Mood>("2"), Mood::Sleepy);
    EXPECT_EQ(TypeExtensions::ToEnum<Mood>(1), Mood::Angry);
    EXPECT_EQ(static_cast<int>(TypeExtensions::ToEnum<Mood>(7)), 7);  // no member needed
    EXPECT_EQ(TypeExtensions::ToEnum<Signed>(-1), Signed::MinusOne);

    // In turn: wrong case, unknown name, no text, a fraction, two signs, and a number too large
    // for the enum's underlying int.
    for (const char* bad : {"angry", "Furious", "", "1.5", "+-1", "99999999999"})
        EXPECT_THROW(TypeExtensions::ToEnum<Mood>(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace ZarvoGame::Utilities::Extensions
