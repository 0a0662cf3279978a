#pragma once
// The idle world's counters at the top of the screen: the held total of each listed currency.

#include "idle/scriptables/Currency.h"
#include "platform/core/Behaviour.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

#include <vector>

namespace ZarvoGame::IdleSystem::UIElements {

class IdleHud : public engine::Behaviour {
    RS_OBJECT(IdleHud, engine::Behaviour)
public:
    struct Counter {
        engine::Ref<Scriptables::Currency> currency;
        engine::Ref<engine::Text> text;

        static void Describe(engine::RecordFields<Counter>& r) {
            r.Field("currency", &Counter::currency).Field("text", &Counter::text);
        }
    };

    std::vector<Counter> counters;

    void Update() override;
};

}  // namespace ZarvoGame::IdleSystem::UIElements
