#pragma once
// The inventory's unlock callbacks, subscribed in code; each is called with the item the unlock
// pass has just appended to its unlocked list.

#include "idle/scriptables/Producer.h"
#include "idle/scriptables/Storage.h"
#include "idle/scriptables/Upgrade.h"
#include "platform/base/Event.h"

namespace ZarvoGame::IdleSystem::Configs {

struct IdleInventoryEvents {
    engine::Event<Scriptables::Producer*> onUnlockProducer;
    engine::Event<Scriptables::Upgrade*> onUnlockUpgrade;
    engine::Event<Scriptables::Storage*> onUnlockStorage;
};

}  // namespace ZarvoGame::IdleSystem::Configs
