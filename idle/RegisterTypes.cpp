/*
 * Requests the static type of the idle scriptables, inventory, buildings, storages, scene objects,
 * slot and widgets, so that start-up registers them all in one call. The list is kept by hand: a
 * new idle class has to be added here to be covered. Among the buildings a base is requested
 * before the classes derived from it.
 */
#include "idle/RegisterTypes.h"

#include "idle/buildings/ConstructionBuilding.h"
#include "idle/buildings/CrafterBuilding.h"
#include "idle/buildings/ProducerBuilding.h"
#include "idle/buildings/storages/InputStorage.h"
#include "idle/buildings/storages/OutputStorage.h"
#include "idle/buildings/storages/PlayerStorage.h"
#include "idle/configs/IdleInventory.h"
#include "idle/objects/IdlePlayer.h"
#include "idle/objects/ResourceItem.h"
#include "idle/objects/WavyStack.h"
#include "idle/objects/WorkerRoute.h"
#include "idle/slots/PlaceSlot.h"
#include "idle/ui/AlertUI.h"
#include "idle/ui/ConstructionUI.h"
#include "idle/ui/IdleHud.h"
#include "idle/ui/ProcessUI.h"

namespace ringshot::idle {

void RegisterTypes() {
    using namespace ZarvoGame::IdleSystem;
    // scriptables/
    Scriptables::IdleItem::StaticType();
    // The scriptables have no include of their own above; their declarations arrive through the
    // building and inventory headers.
    Scriptables::Currency::StaticType();
    Scriptables::UnlockableItem::StaticType();
    Scriptables::Producer::StaticType();
    Scriptables::Storage::StaticType();
    Scriptables::Upgrade::StaticType();
    // configs/
    Configs::IdleInventory::StaticType();
    // buildings/
    Buildings::Building::StaticType();
    // CrafterBuilding derives from ProducerBuilding, which derives from Building, and the three
    // calls follow that order.
    Buildings::ProducerBuilding::StaticType();
    Buildings::CrafterBuilding::StaticType();
    Buildings::ConstructionBuilding::StaticType();
    Buildings::Storages::StorageBuilding::StaticType();
    Buildings::Storages::InputStorage::StaticType();
    Buildings::Storages::OutputStorage::StaticType();
    Buildings::Storages::PlayerStorage::StaticType();
    // objects/ and slots/
    Objects::IdlePlayer::StaticType();
    Objects::ResourceItem::StaticType();
    Objects::WavyStack::StaticType();
    Objects::WorkerRoute::StaticType();
    Objects::Slots::PlaceSlot::StaticType();
    // ui/
    UIElements::AlertUI::StaticType();
    UIElements::ConstructionUI::StaticType();
    UIElements::IdleHud::StaticType();
    UIElements::ProcessUI::StaticType();
}

}  // namespace ringshot::idle
