/*
 * Registers the fields shared by the economy's items.
 */
#include "idle/scriptables/IdleItem.h"

#include "platform/core/TypeBuilder.h"

namespace ZarvoGame::IdleSystem::Scriptables {

RS_DEFINE(IdleItem, "ZarvoGame.IdleSystem.Scriptables") {
    type.Field("sprite", &IdleItem::sprite).Field("title", &IdleItem::title);
}

// Declared pure, yet derived destructors still call it, so it needs a body.
IdleItem::~IdleItem() = default;

}  // namespace ZarvoGame::IdleSystem::Scriptables
