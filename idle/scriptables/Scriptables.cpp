// Registration of the unlockable assets and the records that refer to them across each other.
#include "idle/scriptables/Producer.h"
#include "idle/scriptables/Storage.h"
#include "idle/scriptables/Upgrade.h"
#include "platform/core/TypeBuilder.h"

namespace ZarvoGame::IdleSystem::Scriptables {

// RS_DEFINE lists a type's own fields: Storage below names just maxStackAmount, while isUnlocked
// and requirementGroups are listed once, here, for its base UnlockableItem.
RS_DEFINE(UnlockableItem, "ZarvoGame.IdleSystem.Scriptables") {
    type.Field("isUnlocked", &UnlockableItem::isUnlocked)
        .Field("requirementGroups", &UnlockableItem::requirementGroups);
}

// The destructor is pure virtual, which keeps the class abstract, but every derived destructor
// still calls it, so it needs this body or the program does not link.
UnlockableItem::~UnlockableItem() = default;

RS_DEFINE(Producer, "ZarvoGame.IdleSystem.Scriptables") {
    type.Field("cost", &Producer::cost)
        .Field("yield", &Producer::yield)
        .Field("storage", &Producer::storage)
        .Field("perTime", &Producer::perTime)
        .Field("objectTemplate", &Producer::objectTemplate);
}

RS_DEFINE(Storage, "ZarvoGame.IdleSystem.Scriptables") {
    type.Field("maxStackAmount", &Storage::maxStackAmount);
}

RS_DEFINE(Upgrade, "ZarvoGame.IdleSystem.Scriptables") {
    type.Field("cost", &Upgrade::cost).Field("upgradePerks", &Upgrade::upgradePerks);
}

// A field added to the struct needs its own entry here, or the record is described without it.
void ProducerTuple::Describe(engine::RecordFields<ProducerTuple>& r) {
    r.Field("producer", &ProducerTuple::producer).Field("amount", &ProducerTuple::amount);
}

void Requirement::Describe(engine::RecordFields<Requirement>& r) {
    r.Field("requirementType", &Requirement::requirementType)
        .Field("unlockAmount", &Requirement::unlockAmount)
        .Field("unlockProducer", &Requirement::unlockProducer)
        .Field("unlockUpgrade", &Requirement::unlockUpgrade);
}

// Both targets are described whatever `type` says, so a perk can carry a producer and a currency
// at once. UpgradePerk.h only forward-declares those two classes; this file includes Producer.h.
void UpgradePerk::Describe(engine::RecordFields<UpgradePerk>& r) {
    r.Field("type", &UpgradePerk::type)
        .Field("targetProducer", &UpgradePerk::targetProducer)
        .Field("targetCurrency", &UpgradePerk::targetCurrency)
        .Field("operation", &UpgradePerk::operation)
        .Field("amount", &UpgradePerk::amount);
}

}  // namespace ZarvoGame::IdleSystem::Scriptables
