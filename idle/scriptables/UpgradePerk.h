#pragma once
// One effect of an upgrade on the tick yield: it acts on its producer target and on its
// currency target independently, whichever is set; `type` only tells designers its intent.

#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace ZarvoGame::IdleSystem::Scriptables {

class Producer;
class Currency;

enum class UpgradeType : std::int32_t { Currency = 0, Producer = 1 };
enum class Operation : std::int32_t { Add = 0, Multiply = 1 };

struct UpgradePerk {
    UpgradeType type = UpgradeType::Currency;
    engine::Ref<Producer> targetProducer;
    engine::Ref<Currency> targetCurrency;
    Operation operation = Operation::Add;
    float amount = 0.0f;

    static void Describe(engine::RecordFields<UpgradePerk>& r);
};

}  // namespace ZarvoGame::IdleSystem::Scriptables
