#pragma once
// One unlock requirement: a held amount of a currency, an unlocked producer or an unlocked
// upgrade, chosen by `requirementType`. A requirement whose selected asset is empty is met.

#include "idle/scriptables/CurrencyTuple.h"
#include "idle/scriptables/ProducerTuple.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace ZarvoGame::IdleSystem::Scriptables {

class Upgrade;

enum class RequirementType : std::int32_t { Currency = 0, Producer = 1, Upgrade = 2 };

struct Requirement {
    RequirementType requirementType = RequirementType::Currency;
    CurrencyTuple unlockAmount;
    ProducerTuple unlockProducer;
    engine::Ref<Upgrade> unlockUpgrade;

    static void Describe(engine::RecordFields<Requirement>& r);
};

}  // namespace ZarvoGame::IdleSystem::Scriptables
