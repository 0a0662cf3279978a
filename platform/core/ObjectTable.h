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
        if (handle.index == 0 || !slots_ || handle.index >= slots_->size()) return nullptr;
        const Slot& slot = (*slots_)[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    static std::size_t LiveCount() { return live_; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t nextFree = 0;
    };
    // One table per thread, so games on different threads share no objects; made with the
    // thread's first object (slot 0 stays null). On the first thread it is never freed, as
    // objects may be destroyed during static destruction; on another thread it is freed when the
    // thread ends or, if objects outlive that, with the last of them.
    static std::vector<Slot>& Table();
    static void FreeTableOfEndedThread();
    static inline thread_local std::vector<Slot>* slots_ = nullptr;
    static inline thread_local bool threadEnded_ = false;
    static inline thread_local std::uint32_t freeHead_ = 0;
    static inline thread_local std::size_t live_ = 0;
};

}  // namespace engine
