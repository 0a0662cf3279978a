#include "runner/RegisterTypes.h"

#include "runner/Collectible.h"
#include "runner/CollectibleItem.h"
#include "runner/CollectibleManager.h"
#include "runner/ThirdPersonMovement.h"

namespace ringshot::runner {

void RegisterTypes() {
    Game::Scripts::Play::Collectibles::Collectible::StaticType();
    Game::Scripts::Play::Collectibles::CollectibleItem::StaticType();
    Game::Scripts::Play::Collectibles::CollectibleManager::StaticType();
    Game::Scripts::Play::ThirdPerson::ThirdPersonMovement::StaticType();
}

}  // namespace ringshot::runner
