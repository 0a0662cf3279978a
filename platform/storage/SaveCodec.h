#pragma once
// How a type becomes a save-file value and back. The primary template uses nlohmann's
// to_json / from_json found by ADL, so any record with those functions (or
// NLOHMANN_DEFINE_TYPE_*) saves as is. Engine types whose JSON form needs more than their
// fields (asset references, handles) specialize SaveCodec:
//
//     template <> struct engine::SaveCodec<MyAssetRef> {
//         static nlohmann::json ToJson(const MyAssetRef& value);
//         static bool FromJson(const nlohmann::json& json, MyAssetRef& value);
//     };
//
// FromJson returns false for a value of the wrong shape, or with a number outside the range of
// the type it is read into; it must not throw.

#include "platform/storage/JsonNumbers.h"

#include <nlohmann/json.hpp>

#include <array>
#include <deque>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {
namespace detail {

/// Whether the numbers of a stored value fit the types the primary SaveCodec reads them into.
/// A value of another shape passes: nlohmann refuses it with a type error. A type with its own
/// from_json hides its fields, so every float in it must fit an int.
template <typename T>
struct SavedNumbers {
    static bool Fit(const nlohmann::json& json) { return JsonFloatsFitInt(json); }
};

template <typename T>
requires std::is_arithmetic_v<T>
struct SavedNumbers<T> {
    static bool Fit(const nlohmann::json& json) { return !json.is_number() || JsonNumberFits<T>(json); }
};

template <typename C, typename T, typename A>
struct SavedNumbers<std::basic_string<C, T, A>> {
    static bool Fit(const nlohmann::json&) { return true; }
};

template <typename T>
struct SavedListNumbers {
    static bool Fit(const nlohmann::json& json) {
        if (!json.is_array()) return true;
        for (const nlohmann::json& item : json)
            if (!SavedNumbers<T>::Fit(item)) return false;
        return true;
    }
};
template <typename T, typename A>
struct SavedNumbers<std::vector<T, A>> : SavedListNumbers<T> {};
template <typename T, typename A>
struct SavedNumbers<std::list<T, A>> : SavedListNumbers<T> {};
template <typename T, typename A>
struct SavedNumbers<std::deque<T, A>> : SavedListNumbers<T> {};
template <typename T, std::size_t N>
struct SavedNumbers<std::array<T, N>> : SavedListNumbers<T> {};
template <typename T, typename L, typename A>
struct SavedNumbers<std::set<T, L, A>> : SavedListNumbers<T> {};
template <typename T, typename H, typename E, typename A>
struct SavedNumbers<std::unordered_set<T, H, E, A>> : SavedListNumbers<T> {};

template <typename K, typename V>
struct SavedNumbers<std::pair<K, V>> {
    static bool Fit(const nlohmann::json& json) {
        if (!json.is_array() || json.size() != 2) return true;
        return SavedNumbers<std::remove_const_t<K>>::Fit(json[0]) && SavedNumbers<V>::Fit(json[1]);
    }
};

/// A map is stored as an object when its keys are texts, as a list of [key, value] otherwise.
template <typename K, typename V>
struct SavedMapNumbers {
    static bool Fit(const nlohmann::json& json) {
        if (json.is_object()) {
            for (const nlohmann::json& item : json)
                if (!SavedNumbers<V>::Fit(item)) return false;
            return true;
        }
        return SavedListNumbers<std::pair<K, V>>::Fit(json);
    }
};
template <typename K, typename V, typename L, typename A>
struct SavedNumbers<std::map<K, V, L, A>> : SavedMapNumbers<K, V> {};
template <typename K, typename V, typename H, typename E, typename A>
struct SavedNumbers<std::unordered_map<K, V, H, E, A>> : SavedMapNumbers<K, V> {};

template <typename T>
struct SavedNumbers<std::optional<T>> {
    static bool Fit(const nlohmann::json& json) { return json.is_null() || SavedNumbers<T>::Fit(json); }
};

}  // namespace detail

template <typename T>
struct SaveCodec {
    static nlohmann::json ToJson(const T& value) { return nlohmann::json(value); }

    static bool FromJson(const nlohmann::json& json, T& value) {
        if (!detail::SavedNumbers<T>::Fit(json)) return false;
        try {
            json.get_to(value);
            return true;
        } catch (const nlohmann::json::exception&) {
            return false;
        }
    }
};

}  // namespace engine
