#pragma once
// A storage kind: how many items a storage that uses it can hold.

#include "idle/scriptables/UnlockableItem.h"

#include <cstdint>

namespace ZarvoGame::IdleSystem::Scriptables {

class Storage : public UnlockableItem {
    RS_OBJECT(Storage, UnlockableItem)
public:
    std::int32_t maxStackAmount = 10;
};

}  // namespace ZarvoGame::IdleSystem::Scriptables
