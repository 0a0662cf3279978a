/*
 * Exercises random picks, filtering, shuffling, removal and key-based minimum and maximum on
 * lists. The random tests work by replay: they seed the shared engine::Random, run the helper,
 * seed again with the same value and repeat the expected draws by hand. A match shows that the
 * helper draws over the same range in the same order. Because that source is global state, the
 * replay must reseed right before the draws it compares, with no other draw in between.
 */
#include "utilities/ListExtensions.h"

#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <set>
#include <string>
#include <vector>

namespace ZarvoGame::Utilities::Extensions {
namespace {

// Fixed, so that a failure repeats identically on the next run.
constexpr std::uint64_t kSeed = 20240611;

// The message of the std::out_of_range that `call` raises, or "" when it raises none.
std::string OutOfRangeMessage(const std::function<void()>& call) {
    // Only std::out_of_range is caught here. Another exception type passes through and fails the
    // running test, so the exception type is checked along with its text.
    try {
        call();
    } catch (const std::out_of_range& error) {
        return error.what();
    }
    return "";
}

TEST(ListExtensionsTest, MisuseRaisesIndexErrorsWithFixedMessages) {
    const std::vector<int> empty;
    const std::vector<int> one{7};
    const std::string randomMessage = "Cannot get a random element from an empty list";
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string message;
    };
    // The lambdas capture by reference, so `empty` and `one` must stay alive until the loop below
    // has run them.
    const std::vector<Case> cases{
        {"plain pick, empty list", [&] { ListExtensions::RandomElement(empty); }, randomMessage},
        {"pick with exclusion list, empty list",
         [&] { ListExtensions::RandomElement(empty, std::vector<int>{1}); }, randomMessage},
        {"pick with excluded arguments, empty list", [&] { ListExtensions::RandomElement(empty, 1, 2); },
         randomMessage},
        {"every element excluded (arguments)", [&] { ListExtensions::RandomElement(one, 7); }, randomMessage},
        {"every element excluded (list)",
         [&] {
             // An excluded value that the list does not hold, such as 8, is simply ignored; 7
             // alone already leaves nothing to pick.
             ListExtensions::RandomElement(one, std::vector<int>{7, 8});
         },
         randomMessage},
        {"removal from an empty list",
         [&] {
             // Removal changes its argument, so this case needs a list of its own instead of the
             // const `empty`.
             std::vector<int> list;
             ListExtensions::RemoveRandomElement(list);
         },
         "Cannot remove a random element from an empty list"},
        {"collecting from an empty list", [&] { ListExtensions::CollectAllowedElements(empty, one); },
         "Cannot collect from an empty list"},
    };
    for (const Case& c : cases) EXPECT_EQ(OutOfRangeMessage(c.call), c.message) << c.name;
}

TEST(ListExtensionsTest, PickWithExclusionsDrawsOnceOverTheAllowedElements) {
    const std::vector<std::string> levels{"a", "b", "c", "d", "e"};
    // A helper that drew over all five entries and retried on a hit could agree for a few seeds by
    // luck, but hardly for fifty in a row.
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        engine::Random::Seed(seed);
        const std::string picked = ListExtensions::RandomElement(levels, std::string("b"), std::string("d"));
        engine::Random::Seed(seed);
        // The list without "b" and "d", in its original order. The upper bound of Range is
        // exclusive, so a draw of 1 must give "c".
        const std::vector<std::string> allowed{"a", "c", "e"};
        EXPECT_EQ(picked, allowed[static_cast<std::size_t>(engine::Random::Range(0, 3))]) << "seed " << seed;
    }

    std::set<std::string> seen;
    engine::Random::Seed(kSeed);
    // With four allowed values, 200 draws miss a given one with a chance of 0.75 to the power of
    // 200, which is practically zero.
    for (int i = 0; i < 200; ++i)
        seen.insert(ListExtensions::RandomElement(levels, std::vector<std::string>{"a"}));
    EXPECT_EQ(seen, (std::set<std::string>{"b", "c", "d", "e"}));

    // Comparing sizes is enough here, because the picks come from `levels` and its five entries
    // differ from each other.
    seen.clear();
    for (int i = 0; i < 200; ++i)
        seen.insert(ListExtensions::RandomElement(levels, std::vector<std::string>{}));
    EXPECT_EQ(seen.size(), levels.size());  // an empty exclusion list leaves the whole list
}

TEST(ListExtensionsTest, CollectAllowedKeepsOrderAndRepeatsAndLeavesInputsAlone) {
    const std::vector<int> list{3, 1, 3, 2, 1};
    const std::vector<int> excluded{1};
    // Both 1s go, at indexes 1 and 4, while the repeated 3 is kept twice.
    EXPECT_EQ(ListExtensions::CollectAllowedElements(list, excluded), (std::vector<int>{3, 3, 2}));
    EXPECT_EQ(list, (std::vector<int>{3, 1, 3, 2, 1}));
    EXPECT_EQ(excluded, (std::vector<int>{1}));
}

TEST(ListExtensionsTest, ShuffleIsForwardFisherYatesOnTheSharedSource) {
    std::vector<int> list{10, 20, 30, 40, 50, 60};
    engine::Random::Seed(kSeed);
    ListExtensions::Shuffle(list);

    std::vector<int> expected{10, 20, 30, 40, 50, 60};
    engine::Random::Seed(kSeed);
    // Step i swaps position i with one drawn from i to 5, so places already filled stay fixed. Six
    // elements need five draws, since the last has no partner left.
    for (int i = 0; i < 5; ++i) std::swap(expected[i], expected[engine::Random::Range(i, 6)]);
    EXPECT_EQ(list, expected);

    // Lists of zero or one element make no draw: the next draw is the seed's first.
    for (std::vector<int> tiny : {std::vector<int>{}, std::vector<int>{9}}) {
        const std::vector<int> before = tiny;
        engine::Random::Seed(kSeed);
        ListExtensions::Shuffle(tiny);
        // A draw inside Shuffle would have moved the sequence on. The wide range makes it very
        // unlikely that a later draw equals the first one by chance.
        const int next = engine::Random::Range(0, 1000000);
        engine::Random::Seed(kSeed);
        EXPECT_EQ(next, engine::Random::Range(0, 1000000));
        EXPECT_EQ(tiny, before);
    }
}

TEST(ListExtensionsTest, RemoveRandomElementTakesTheDrawnIndexAndClosesTheGap) {
    std::vector<char> list{'a', 'b', 'c', 'd'};
    engine::Random::Seed(kSeed);
    const char removed = ListExtensions::RemoveRandomElement(list);
    engine::Random::Seed(kSeed);
    std::vector<char> expected{'a', 'b', 'c', 'd'};
    const int index = engine::Random::Range(0, 4);
    EXPECT_EQ(removed, expected[index]);
    // For index 1 this leaves a, c, d. Filling the hole with the last element would leave a, d, c
    // and fail the comparison.
    expected.erase(expected.begin() + index);
    EXPECT_EQ(list, expected);

    std::vector<char> single{'z'};
    EXPECT_EQ(ListExtensions::RemoveRandomElement(single), 'z');
    EXPECT_TRUE(single.empty());
}

TEST(ListExtensionsTest, MinAndMaxElementEvaluateOnceAndTheEarliestWinsTies) {
    struct Item {
        std::string name;
        int key;
    };
    int evaluations = 0;
    const auto key = [&](const Item& item) {
        ++evaluations;
        return item.key;
    };
    const std::vector<Item> lows{{"first", 3}, {"second", 1}, {"third", 1}};
    EXPECT_EQ(ListExtensions::MinElement(lows, key).name, "second");
    // Three items give three evaluations, so the key of the best item so far is remembered and not
    // computed again at each comparison.
    EXPECT_EQ(evaluations, 3);

    const std::list<Item> highs{{"first", 5}, {"second", 5}, {"third", 2}};  // any walkable sequence
    EXPECT_EQ(ListExtensions::MaxElement(highs, key).name, "first");

    const std::vector<Item> none;
    EXPECT_THROW(ListExtensions::MinElement(none, key), InvalidOperationError);
    EXPECT_THROW(ListExtensions::MaxElement(none, key), InvalidOperationError);
}

}  // namespace
}  // namespace ZarvoGame::Utilities::Extensions
