#pragma once
// A producer and a count; a producer requirement only asks whether the producer is unlocked.

#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace ZarvoGame::IdleSystem::Scriptables {

class Producer;

struct ProducerTuple {
    engine::Ref<Producer> producer;
    /// No rule reads it.
    std::int32_t amount = 0;

    static void Describe(engine::RecordFields<ProducerTuple>& r);
};

}  // namespace ZarvoGame::IdleSystem::Scriptables
