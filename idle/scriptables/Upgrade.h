#pragma once
// An upgrade: its price and the perks that raise tick yields once it is unlocked.

#include "idle/scriptables/CurrencyTuple.h"
#include "idle/scriptables/UnlockableItem.h"
#include "idle/scriptables/UpgradePerk.h"

#include <vector>

namespace ZarvoGame::IdleSystem::Scriptables {

class Upgrade : public UnlockableItem {
    RS_OBJECT(Upgrade, UnlockableItem)
public:
    CurrencyTuple cost;
    std::vector<UpgradePerk> upgradePerks;
};

}  // namespace ZarvoGame::IdleSystem::Scriptables
