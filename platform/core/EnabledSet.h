#pragma once
// The enabled components of one type, for backends that visit them every frame without
// walking the scenes. Adding and removing are O(1); the order is not kept.

#include <vector>

namespace engine {

template <typename T>
class EnabledSet {
public:
    static const std::vector<T*>& Items() { return items_; }
    /// `index` is the member through which the component remembers its place.
    static void Add(T* item, int& index) {
        if (index >= 0) return;
        index = static_cast<int>(items_.size());
        items_.push_back(item);
    }
    static void Remove(T* item, int& index) {
        if (index < 0 || index >= static_cast<int>(items_.size()) ||
            items_[static_cast<std::size_t>(index)] != item) {
            index = -1;
            return;
        }
        T* last = items_.back();
        items_[static_cast<std::size_t>(index)] = last;
        last->enabledSetIndex_ = index;
        items_.pop_back();
        index = -1;
    }

private:
    static inline thread_local std::vector<T*> items_;
};

}  // namespace engine
