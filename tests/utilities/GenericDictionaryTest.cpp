/*
 * Checks that a GenericDictionary's two views of its data agree: the public list, which is what
 * gets stored, and the index used for lookups. Tests change the dictionary through its map calls,
 * through JSON or by assigning the list directly, then compare the order of the list with what
 * lookups return. After a direct assignment OnAfterDeserialize has to run first, because it
 * rebuilds the index and sets keyCollision.
 */
#include "utilities/GenericDictionary.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ZarvoGame::Utilities::CustomSerializable {
namespace {

using Dictionary = GenericDictionary<std::string, int>;
using Pair = Dictionary::KeyValuePair;

// The stored list as "key=value" texts, in order.
std::vector<std::string> Stored(const Dictionary& dictionary) {
    // Reads the list itself and not the index, so skipped duplicates and the stored order stay
    // visible.
    std::vector<std::string> entries;
    for (const Pair& pair : dictionary.list) entries.push_back(pair.key + "=" + std::to_string(pair.value));
    return entries;
}

// Runs the call and returns the text of the expected exception, or an empty string when nothing is
// thrown. An exception of an unrelated type is not caught here and fails the test.
template <typename Error>
std::string MessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& error) {
        return error.what();
    }
    return "";
}

TEST(GenericDictionaryTest, JsonRoundTripRebuildsTheIndex) {
    Dictionary original;
    original.Add("gold", 5);
    original.Add("gems", 2);
    original.Set("wood", 9);

    // The JSON holds the list alone; neither the index nor keyCollision is written out.
    const nlohmann::json stored = original;
    EXPECT_EQ(
        stored,
        nlohmann::json::parse(
            R"({"list":[{"key":"gold","value":5},{"key":"gems","value":2},{"key":"wood","value":9}]})"));

    Dictionary loaded = stored.get<Dictionary>();
    EXPECT_FALSE(loaded.keyCollision);
    EXPECT_EQ(loaded.Count(), 3);
    EXPECT_EQ(loaded["gems"], 2);
    EXPECT_EQ(Stored(loaded), Stored(original));
    // The rebuilt index places later writes and removals on the right entries.
    loaded.Set("gems", 20);
    // Removing the first entry moves gems from position 1 to 0 and wood from 2 to 1. With stale
    // positions, the following Set would miss wood's entry.
    EXPECT_TRUE(loaded.Remove("gold"));
    loaded.Set("wood", 90);
    EXPECT_EQ(Stored(loaded), (std::vector<std::string>{"gems=20", "wood=90"}));
}

TEST(GenericDictionaryTest, RepeatedKeysInStoredDataLoadFirstWinsAndAreReported) {
    Dictionary loaded = nlohmann::json::parse(
                            R"({"list":[{"key":"a","value":1},{"key":"b","value":2},{"key":"a","value":3}]})")
                            .get<Dictionary>();
    // The index takes the first "a" and skips the second, so Count is 2 while the list still has 3
    // entries.
    EXPECT_TRUE(loaded.keyCollision);
    EXPECT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded["a"], 1);
    EXPECT_EQ(loaded["b"], 2);
    EXPECT_EQ(loaded.list.size(), 3u);  // the later entry stays for the editor to show

    // Removing around a skipped duplicate keeps every live key on its own entry.
    EXPECT_TRUE(loaded.Remove("a"));
    // Removing "a" erases the live entry at position 0 and leaves the skipped one. "b" has moved
    // from 1 to 0, and the next Set must write there and not over "a=3".
    EXPECT_EQ(Stored(loaded), (std::vector<std::string>{"b=2", "a=3"}));
    loaded.Set("b", 7);
    EXPECT_EQ(Stored(loaded), (std::vector<std::string>{"b=7", "a=3"}));

    // Assigning the list goes past the index, so the rebuild is called by hand as a load would do.
    loaded.list = {Pair("x", 1), Pair("y", 2)};
    loaded.OnAfterDeserialize();
    EXPECT_FALSE(loaded.keyCollision);  // a clean load clears the report
    EXPECT_EQ(loaded.Keys().size(), 2u);
}

// An optional key type makes a missing key possible. On load such an entry stays in the list, is
// left out of the index and raises the same flag as a duplicate.
TEST(GenericDictionaryTest, AbsentKeysAreSkippedOnLoadAndRefusedByWrites) {
    GenericDictionary<std::optional<std::string>, int> dictionary;
    dictionary.list = {{std::nullopt, 1}, {std::string("k"), 2}};
    dictionary.OnAfterDeserialize();
    EXPECT_TRUE(dictionary.keyCollision);
    EXPECT_EQ(dictionary.Count(), 1);
    EXPECT_THROW(dictionary.Add(std::nullopt, 3), std::invalid_argument);
    EXPECT_THROW(dictionary.Set(std::nullopt, 3), std::invalid_argument);
    // Both refused writes left the list at its two loaded entries.
    EXPECT_EQ(dictionary.list.size(), 2u);
}

TEST(GenericDictionaryTest, MapOperationsKeepListAndIndexInStep) {
    Dictionary dictionary;
    dictionary.Add("a", 1);
    dictionary.Add(Pair("b", 2));
    dictionary.Add("c", 3);
    EXPECT_TRUE(dictionary.Remove("a"));
    EXPECT_EQ(Stored(dictionary), (std::vector<std::string>{"b=2", "c=3"}));
    dictionary.Set("b", 20);  // replaces list[0]
    dictionary.Set("d", 4);   // appends
    EXPECT_EQ(Stored(dictionary), (std::vector<std::string>{"b=20", "c=3", "d=4"}));

    // Add refuses a key that exists, where Set would replace its value; the list must come through
    // the failed call unchanged.
    EXPECT_THROW(dictionary.Add("c", 30), std::invalid_argument);
    EXPECT_EQ(Stored(dictionary), (std::vector<std::string>{"b=20", "c=3", "d=4"}));
    EXPECT_THROW(dictionary.Get("zzz"), std::out_of_range);
    EXPECT_FALSE(dictionary.Remove("zzz"));

    // The overloads taking a pair compare the value too, so a matching key alone neither removes
    // nor counts as contained.
    EXPECT_FALSE(dictionary.Remove(Pair("c", 99)));  // same key, other value
    EXPECT_TRUE(dictionary.Contains(Pair("c", 3)));
    EXPECT_TRUE(dictionary.Remove(Pair("c", 3)));
    EXPECT_FALSE(dictionary.ContainsKey("c"));

    int value = 0;
    EXPECT_TRUE(dictionary.TryGetValue("d", value));
    EXPECT_EQ(value, 4);
    // A failed lookup is told by the return value, without the exception that Get throws.
    EXPECT_FALSE(dictionary.TryGetValue("c", value));

    dictionary.keyCollision = true;
    dictionary.Clear();
    EXPECT_EQ(dictionary.Count(), 0);
    EXPECT_TRUE(dictionary.list.empty());
    EXPECT_TRUE(dictionary.keyCollision);  // Clear leaves the load report alone
}

// Checks which error wins when several apply, then the copy itself.
TEST(GenericDictionaryTest, CopyToChecksInOrderThenWritesEveryPair) {
    Dictionary dictionary;
    dictionary.Add("a", 1);
    dictionary.Add("b", 2);
    dictionary.Add("c", 3);

    std::vector<Pair> three(3);
    // Both arguments are wrong here; the null target must be reported before the negative index.
    EXPECT_EQ(MessageOf<std::invalid_argument>([&] { dictionary.CopyTo(nullptr, -1); }),
              "The array cannot be null.");
    EXPECT_EQ(MessageOf<std::out_of_range>([&] { dictionary.CopyTo(&three, -1); }),
              "The starting array index cannot be negative.");
    // Starting at 1 leaves two free places for three pairs. The target is not enlarged.
    EXPECT_EQ(MessageOf<std::invalid_argument>([&] { dictionary.CopyTo(&three, 1); }),
              "The destination array has fewer elements than the collection.");

    std::vector<Pair> five(5, Pair("unset", 0));
    // An exact fit: five places less a start of 2 leave three. The two before the start must keep
    // their old content.
    dictionary.CopyTo(&five, 2);
    EXPECT_EQ(five[0].key, "unset");
    EXPECT_EQ(five[1].key, "unset");
    std::vector<std::string> copied;
    for (std::size_t i = 2; i < 5; ++i) copied.push_back(five[i].key + "=" + std::to_string(five[i].value));
    // Sorted before comparing, so the test does not depend on the order in which pairs are copied.
    std::sort(copied.begin(), copied.end());
    EXPECT_EQ(copied, (std::vector<std::string>{"a=1", "b=2", "c=3"}));

    int sum = 0;
    for (const auto& [key, value] : dictionary) sum += value;
    EXPECT_EQ(sum, 6);
}

// A missing list and a key of the wrong type both surface as the JSON library's own exception, not
// as an empty or partly filled dictionary.
TEST(GenericDictionaryTest, MalformedStoredDataRaisesTheJsonError) {
    EXPECT_THROW(nlohmann::json::parse(R"({"entries":[]})").get<Dictionary>(), nlohmann::json::exception);
    EXPECT_THROW(nlohmann::json::parse(R"({"list":[{"key":1,"value":1}]})").get<Dictionary>(),
                 nlohmann::json::exception);
}

}  // namespace
}  // namespace ZarvoGame::Utilities::CustomSerializable
