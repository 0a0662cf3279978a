/*
 * Hands out numbered slots for objects and takes them back. Freed slots form a list through
 * nextFree, starting at freeHead_, and are reused before the vector grows; the generation tells a
 * slot's successive objects apart.
 */
#include "platform/core/ObjectTable.h"

#include "platform/base/ThreadOwned.h"

namespace engine {

std::vector<ObjectTable::Slot>& ObjectTable::Table() {
    if (!slots_) {
        // Slot 0 is never handed out, so 0 can mean both a null handle and the end of the free
        // list.
        slots_ = new std::vector<Slot>(1);
        if (!IsFirstThread()) {
            struct EndOfThread {
                ~EndOfThread() {
                    threadEnded_ = true;
                    // Otherwise the last Release frees it.
                    if (live_ == 0) FreeTableOfEndedThread();
                }
            };
            static thread_local EndOfThread watch;
            (void)watch;
        }
    }
    return *slots_;
}

void ObjectTable::FreeTableOfEndedThread() {
    delete slots_;
    slots_ = nullptr;
}

ObjectHandle ObjectTable::Allocate(Object* object) {
    std::vector<Slot>& slots = Table();
    std::uint32_t index;
    if (freeHead_ != 0) {
        index = freeHead_;
        freeHead_ = slots[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back(Slot{});
    }
    Slot& slot = slots[index];
    slot.object = object;
    slot.nextFree = 0;
    ++live_;
    return ObjectHandle{index, slot.generation};
}

void ObjectTable::Release(ObjectHandle handle) {
    if (handle.index == 0 || !slots_ || handle.index >= slots_->size()) return;
    Slot& slot = (*slots_)[handle.index];
    // A second release fails here, so a slot cannot enter the free list twice.
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;  // wrapped: never hand out generation 0
    slot.nextFree = freeHead_;
    freeHead_ = handle.index;
    --live_;
    if (live_ == 0 && threadEnded_) FreeTableOfEndedThread();
}

}  // namespace engine
