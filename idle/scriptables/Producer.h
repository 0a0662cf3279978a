#pragma once
// A producer: its price, what one cycle yields, and the building a place slot shows once paid.

#include "idle/scriptables/CurrencyTuple.h"
#include "idle/scriptables/UnlockableItem.h"
#include "platform/content/ObjectTemplate.h"

namespace ZarvoGame::IdleSystem::Scriptables {

class Storage;

class Producer : public UnlockableItem {
    RS_OBJECT(Producer, UnlockableItem)
public:
    CurrencyTuple cost;
    CurrencyTuple yield;
    /// No rule reads it.
    engine::Ref<Storage> storage;
    /// Seconds per production cycle.
    float perTime = 1.0f;
    /// The producing building a place slot shows once the producer is paid for.
    engine::Ref<engine::ObjectTemplate> objectTemplate;
};

}  // namespace ZarvoGame::IdleSystem::Scriptables
