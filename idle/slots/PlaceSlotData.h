#pragma once
// The saved form of a place slot: its state, what was paid so far, and its producer.

#include "idle/scriptables/Producer.h"
#include "platform/core/FieldCodec.h"

#include <cstdint>

namespace ZarvoGame::IdleSystem::Objects::Slots {

enum class PlaceSlotState : std::int32_t { Invisible = 0, Unlocked = 1, Producing = 2 };

struct PlaceSlotData {
    PlaceSlotState state = PlaceSlotState::Invisible;
    float paidAmount = 0.0f;
    engine::Ref<Scriptables::Producer> producer;

    /// The price still to pay (0 without a producer).
    float RemainingAmount() const;

    static void Describe(engine::RecordFields<PlaceSlotData>& r) {
        r.Field("state", &PlaceSlotData::state)
            .Field("paidAmount", &PlaceSlotData::paidAmount)
            .Field("producer", &PlaceSlotData::producer);
    }
};

}  // namespace ZarvoGame::IdleSystem::Objects::Slots
