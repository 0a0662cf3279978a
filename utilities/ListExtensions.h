#pragma once
// Random picks, random removal, shuffling, exclusion filters and arg-min/arg-max on lists.
// Every random number is one draw of engine::Random::Range (half-open); nothing here seeds it.

#include "platform/base/Random.h"
#include "utilities/InvalidOperationError.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ZarvoGame::Utilities::Extensions {

class ListExtensions {
public:
    /// Forward Fisher-Yates: for i in 0..n-2 swaps i with a draw in [i, n). n-1 draws for n >= 2.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count - 1; ++i) {
            const int j = engine::Random::Range(i, count);
            T atJ = list[static_cast<std::size_t>(j)];
            list[static_cast<std::size_t>(j)] = list[static_cast<std::size_t>(i)];
            list[static_cast<std::size_t>(i)] = std::move(atJ);
        }
    }

    /// Removes and returns a random element; later elements move down one place.
    template <typename T>
    static T RemoveRandomElement(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Cannot remove a random element from an empty list");
        const auto index =
            static_cast<std::ptrdiff_t>(engine::Random::Range(0, static_cast<int>(list.size())));
        T element = std::move(list[static_cast<std::size_t>(index)]);
        list.erase(list.begin() + index);
        return element;
    }

    /// A random element; the list is not changed.
    template <typename T>
    static const T& RandomElement(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Cannot get a random element from an empty list");
        return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    /// A random element that is not in `excludedElements`.
    template <typename T>
    static T RandomElement(const std::vector<T>& list, const std::vector<T>& excludedElements) {
        if (list.empty()) throw std::out_of_range("Cannot get a random element from an empty list");
        const std::vector<T> allowed = CollectAllowedElements(list, excludedElements);
        return RandomElement(allowed);
    }

    /// A random element that is none of `excludeElements` (the variable-length form).
    template <typename T, typename... Excluded>
    requires(sizeof...(Excluded) > 0 && (std::convertible_to<const Excluded&, T> && ...)) static T
        RandomElement(const std::vector<T>& list, const Excluded&... excludeElements) {
        if (list.empty()) throw std::out_of_range("Cannot get a random element from an empty list");
        return RandomElement(list, std::vector<T>{static_cast<T>(excludeElements)...});
    }

    /// The elements of `list` that `excludedElements` does not contain, in order, repeats kept.
    template <typename T>
    static std::vector<T> CollectAllowedElements(const std::vector<T>& list,
                                                 const std::vector<T>& excludedElements) {
        if (list.empty()) throw std::out_of_range("Cannot collect from an empty list");
        std::vector<T> allowed;
        for (const T& element : list)
            if (std::find(excludedElements.begin(), excludedElements.end(), element) ==
                excludedElements.end())
                allowed.push_back(element);
        return allowed;
    }

    /// The element with the smallest key; the earliest wins ties. `evaluate` runs once per element.
    template <std::ranges::input_range Range, typename Evaluate>
    static auto MinElement(Range&& en, Evaluate evaluate) {
        return BestElement(std::forward<Range>(en), evaluate, "MinElement",
                           [](const auto& key, const auto& best) { return key < best; });
    }

    /// The element with the largest key; the earliest wins ties. `evaluate` runs once per element.
    template <std::ranges::input_range Range, typename Evaluate>
    static auto MaxElement(Range&& en, Evaluate evaluate) {
        return BestElement(std::forward<Range>(en), evaluate, "MaxElement",
                           [](const auto& key, const auto& best) { return key > best; });
    }

private:
    template <typename Range, typename Evaluate, typename Better>
    static auto BestElement(Range&& en, Evaluate& evaluate, const char* operation, Better better) {
        using Element = std::ranges::range_value_t<Range>;
        auto it = std::ranges::begin(en);
        const auto end = std::ranges::end(en);
        if (it == end) throw InvalidOperationError(std::string(operation) + ": the sequence is empty");
        Element best = *it;
        auto bestKey = evaluate(best);
        for (++it; it != end; ++it) {
            Element candidate = *it;
            auto key = evaluate(candidate);
            if (better(key, bestKey)) {
                best = std::move(candidate);
                bestKey = std::move(key);
            }
        }
        return best;
    }
};

}  // namespace ZarvoGame::Utilities::Extensions
