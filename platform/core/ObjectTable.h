#pragma once
// The slot table behind Ref<T>: index + generation, all-zero is null.
// A slot's generation is bumped when its object is destroyed, so stale handles resolve to null.

#include <cstdint>
#include <vector>

namespace engine {

class Object;

struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool IsNull() const { return index == 0; }
    bool operator==(const ObjectHandle&) const = default;
};

class ObjectTable {
public:
    static ObjectHandle Allocate(Object* object);
    static void Release(ObjectHandle handle);
    static Object* Resolve(ObjectHandle handle) {
        if (handle.index == 0 || handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    static std::size_t LiveCount() { return live_; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t nextFree = 0;
    };
    static std::vector<Slot> slots_;  // slot 0 stays null
    static std::uint32_t freeHead_;
    static std::size_t live_;
};

}  // namespace engine
