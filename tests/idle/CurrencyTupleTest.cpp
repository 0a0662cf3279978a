/*
 * Checks the text of a currency amount: the number format by itself, then the number joined to the
 * asset's name.
 */
#include "idle/scriptables/CurrencyTuple.h"
#include "platform/content/AssetDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::testing {
namespace {

using ZarvoGame::IdleSystem::Scriptables::Currency;
using ZarvoGame::IdleSystem::Scriptables::CurrencyTuple;

// Seven significant digits are kept, so 12345678 is rounded to 1.234568E+07. The nearest float to
// 99999999 is 100000000, hence 1E+08, while 9999999 is held exactly.
TEST(CurrencyTupleTest, GeneralFloatTextForm) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {5.0f, "5"},
        {2.5f, "2.5"},
        {1.0f / 3.0f, "0.3333333"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {0.00001f, "1E-05"},
        {0.0001f, "0.0001"},
        {-0.5f, "-0.5"},
        {0.0f, "0"},
        {-600.0f, "-600"},
        {9999999.0f, "9999999"},
        {99999999.0f, "1E+08"},
    };
    for (const auto& c : cases) EXPECT_EQ(CurrencyTuple::FormatFloat(c.value), c.text) << c.value;
}

TEST(CurrencyTupleTest, TextIsAmountThenAssetNameWithAPlainS) {
    auto* gem = static_cast<Currency*>(AssetDatabase::Add("Idle/Gem", std::make_unique<Currency>()));
    gem->title = "Shiny gem";  // the title plays no part
    EXPECT_EQ((CurrencyTuple{gem, 5.0f}).ToString(), "5 Gems");
    EXPECT_EQ((CurrencyTuple{gem, 2.5f}).ToString(), "2.5 Gems");
    // There is no fixture here to empty the shared asset database, so the test does it itself.
    AssetDatabase::Clear();
}

}  // namespace
}  // namespace engine::testing
