#pragma once
// An item the inventory unlocks once its requirement groups are met. The flag is only ever
// set during a run; set in content, the item counts as unlocked from the first unlock pass.

#include "idle/scriptables/IdleItem.h"
#include "idle/scriptables/RequirementGroup.h"

#include <vector>

namespace ZarvoGame::IdleSystem::Scriptables {

class UnlockableItem : public IdleItem {
    RS_OBJECT(UnlockableItem, IdleItem)
public:
    bool isUnlocked = false;
    /// Empty: no requirement (always met).
    std::vector<RequirementGroup> requirementGroups;

    ~UnlockableItem() override = 0;
};

}  // namespace ZarvoGame::IdleSystem::Scriptables
