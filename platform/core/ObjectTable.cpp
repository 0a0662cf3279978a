#include "platform/core/ObjectTable.h"

namespace engine {

std::vector<ObjectTable::Slot> ObjectTable::slots_{Slot{}};
std::uint32_t ObjectTable::freeHead_ = 0;
std::size_t ObjectTable::live_ = 0;

ObjectHandle ObjectTable::Allocate(Object* object) {
    std::uint32_t index;
    if (freeHead_ != 0) {
        index = freeHead_;
        freeHead_ = slots_[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    Slot& slot = slots_[index];
    slot.object = object;
    slot.nextFree = 0;
    ++live_;
    return ObjectHandle{index, slot.generation};
}

void ObjectTable::Release(ObjectHandle handle) {
    if (handle.index == 0 || handle.index >= slots_.size()) return;
    Slot& slot = slots_[handle.index];
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;  // wrapped: never hand out generation 0
    slot.nextFree = freeHead_;
    freeHead_ = handle.index;
    --live_;
}

}  // namespace engine
