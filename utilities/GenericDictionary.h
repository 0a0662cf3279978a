#pragma once
// A key-value map that content can store: the stored form is the list of pairs; a hash map
// and a key-to-position index beside it are rebuilt from the list after every load
// (OnAfterDeserialize) and kept in step by every map operation.
//
// Keys that can be absent (pointers, smart pointers, optionals) are skipped by a load and
// refused by Add and Set, as a map of such keys would refuse them.

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ZarvoGame::Utilities::CustomSerializable {

namespace detail {

template <typename K>
bool IsAbsentKey(const K& key) {
    if constexpr (requires { key.has_value(); })
        return !key.has_value();
    else if constexpr (requires { key == nullptr; })
        return key == nullptr;
    else
        return false;
}

}  // namespace detail

template <typename TKey, typename TValue>
class GenericDictionary {
public:
    /// One stored entry.
    struct KeyValuePair {
        TKey key{};
        TValue value{};

        KeyValuePair() = default;
        KeyValuePair(TKey k, TValue v) : key(std::move(k)), value(std::move(v)) {}
        bool operator==(const KeyValuePair&) const = default;
    };

    using Map = std::unordered_map<TKey, TValue>;

    /// The entries in insertion order; the only part that is stored.
    std::vector<KeyValuePair> list;
    /// True when the last load met an absent key or a key that occurred twice.
    bool keyCollision = false;
    /// A flag for callers; no operation enforces it.
    bool IsReadOnly = false;

    /// Rebuilds the map and the index from `list`. The first entry of a repeated key wins; the
    /// later ones (and entries with absent keys) stay in the list but take no part in lookups.
    void OnAfterDeserialize() {
        dict_.clear();
        indexByKey_.clear();
        keyCollision = false;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const TKey& key = list[i].key;
            if (detail::IsAbsentKey(key) || dict_.count(key)) {
                keyCollision = true;
                continue;
            }
            dict_.emplace(key, list[i].value);
            indexByKey_.emplace(key, static_cast<int>(i));
        }
    }
    /// Nothing to do: the list is always current.
    void OnBeforeSerialize() {}

    /// The value of `key`; a missing key raises std::out_of_range.
    const TValue& operator[](const TKey& key) const { return Get(key); }
    const TValue& Get(const TKey& key) const {
        auto found = dict_.find(key);
        if (found == dict_.end()) throw std::out_of_range("GenericDictionary: the key is not present");
        return found->second;
    }
    /// Sets `key` to `value`: replaces its entry in place, or appends a new entry at the end.
    void Set(const TKey& key, TValue value) {
        RefuseAbsent(key);
        dict_[key] = value;
        if (auto index = indexByKey_.find(key); index != indexByKey_.end()) {
            list[static_cast<std::size_t>(index->second)] = KeyValuePair(key, std::move(value));
        } else {
            list.emplace_back(key, std::move(value));
            indexByKey_[key] = static_cast<int>(list.size()) - 1;
        }
    }

    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        keys.reserve(dict_.size());
        for (const auto& entry : dict_) keys.push_back(entry.first);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(dict_.size());
        for (const auto& entry : dict_) values.push_back(entry.second);
        return values;
    }

    /// Adds a new key; a present key raises std::invalid_argument and changes nothing.
    void Add(const TKey& key, TValue value) {
        RefuseAbsent(key);
        if (!dict_.emplace(key, value).second)
            throw std::invalid_argument("GenericDictionary: an entry with the same key already exists");
        list.emplace_back(key, std::move(value));
        indexByKey_[key] = static_cast<int>(list.size()) - 1;
    }
    void Add(const KeyValuePair& pair) { Add(pair.key, pair.value); }

    bool ContainsKey(const TKey& key) const { return dict_.count(key) > 0; }

    /// Removes `key` and its entry; later entries move down one place.
    bool Remove(const TKey& key) {
        if (dict_.erase(key) == 0) return false;
        const int removedIndex = indexByKey_.at(key);
        list.erase(list.begin() + removedIndex);
        UpdateIndexes(removedIndex);
        indexByKey_.erase(key);
        return true;
    }
    /// Removes the pair only when `key` holds exactly `value`.
    bool Remove(const KeyValuePair& pair) { return Contains(pair) && Remove(pair.key); }

    bool TryGetValue(const TKey& key, TValue& value) const {
        auto found = dict_.find(key);
        if (found == dict_.end()) return false;
        value = found->second;
        return true;
    }

    int Count() const { return static_cast<int>(dict_.size()); }

    /// Empties the map, the index and the list; `keyCollision` keeps its value.
    void Clear() {
        dict_.clear();
        list.clear();
        indexByKey_.clear();
    }

    bool Contains(const KeyValuePair& pair) const {
        auto found = dict_.find(pair.key);
        return found != dict_.end() && found->second == pair.value;
    }

    /// Writes the pairs, in the map's order, into `array` from `arrayIndex` on.
    void CopyTo(std::vector<KeyValuePair>* array, int arrayIndex) const {
        if (array == nullptr) throw std::invalid_argument("The array cannot be null.");
        if (arrayIndex < 0) throw std::out_of_range("The starting array index cannot be negative.");
        if (static_cast<long long>(array->size()) - arrayIndex < Count())
            throw std::invalid_argument("The destination array has fewer elements than the collection.");
        std::size_t position = static_cast<std::size_t>(arrayIndex);
        for (const auto& entry : dict_) (*array)[position++] = KeyValuePair(entry.first, entry.second);
    }

    /// Walks the pairs of the map (std::pair<const TKey, TValue>), in its own order.
    typename Map::const_iterator begin() const { return dict_.begin(); }
    typename Map::const_iterator end() const { return dict_.end(); }

private:
    static void RefuseAbsent(const TKey& key) {
        if (detail::IsAbsentKey(key)) throw std::invalid_argument("GenericDictionary: the key is absent");
    }

    // Entries after a removal move down one place. Only entries the index points at are moved
    // in the index: after a load with repeated keys, a skipped duplicate must not shift the
    // position of the entry its key really refers to.
    void UpdateIndexes(int removedIndex) {
        for (std::size_t j = static_cast<std::size_t>(removedIndex); j < list.size(); ++j) {
            auto index = indexByKey_.find(list[j].key);
            if (index != indexByKey_.end() && index->second == static_cast<int>(j) + 1) index->second -= 1;
        }
    }

    std::unordered_map<TKey, int> indexByKey_;
    Map dict_;
};

/// Stored form: {"list": [{"key": k, "value": v}, ...]}, the list in its stored order.
template <typename TKey, typename TValue>
void to_json(nlohmann::json& json, const GenericDictionary<TKey, TValue>& dictionary) {
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& pair : dictionary.list)
        entries.push_back(nlohmann::json{{"key", pair.key}, {"value", pair.value}});
    json = nlohmann::json{{"list", std::move(entries)}};
}

/// Reads the stored list and rebuilds the map; malformed data raises nlohmann::json's errors
/// for the content loader to report.
template <typename TKey, typename TValue>
void from_json(const nlohmann::json& json, GenericDictionary<TKey, TValue>& dictionary) {
    using Pair = typename GenericDictionary<TKey, TValue>::KeyValuePair;
    std::vector<Pair> entries;
    for (const nlohmann::json& entry : json.at("list"))
        entries.emplace_back(entry.at("key").template get<TKey>(), entry.at("value").template get<TValue>());
    dictionary.list = std::move(entries);
    dictionary.OnAfterDeserialize();
}

}  // namespace ZarvoGame::Utilities::CustomSerializable
