/*
 * Registers the fields of a pick-up definition under the names by which content sets its type,
 * factor and template.
 */
#include "runner/CollectibleItem.h"

#include "platform/core/TypeBuilder.h"

namespace Game::Scripts::Play::Collectibles {

RS_DEFINE(CollectibleItem, "Game.Scripts.Play.Collectibles") {
    type.Field("type", &CollectibleItem::type)
        .Field("factorType", &CollectibleItem::factorType)
        .Field("objectTemplate", &CollectibleItem::objectTemplate);
}

}  // namespace Game::Scripts::Play::Collectibles
