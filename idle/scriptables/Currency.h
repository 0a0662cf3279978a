#pragma once
// A currency: every unit is a carried item made from `resourceItem`. Its asset name (not its
// title) is its name in text.

#include "idle/scriptables/IdleItem.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/Ref.h"

#include <string>

namespace ZarvoGame::IdleSystem::Scriptables {

class Currency : public IdleItem {
    RS_OBJECT(Currency, IdleItem)
public:
    /// The template of one carried item of this currency (it carries a ResourceItem).
    engine::Ref<engine::ObjectTemplate> resourceItem;

    /// The asset's own name: the last part of its asset path.
    std::string Name() const;
};

}  // namespace ZarvoGame::IdleSystem::Scriptables
