/*
 * Polls the inventory every frame and writes each listed currency's total into its text; counters
 * without a text are skipped.
 */
#include "idle/ui/IdleHud.h"

#include "idle/configs/IdleInventory.h"
#include "platform/core/TypeBuilder.h"

namespace ZarvoGame::IdleSystem::UIElements {

RS_DEFINE(IdleHud, "ZarvoGame.IdleSystem.UIElements") {
    type.Field("counters", &IdleHud::counters);
}

void IdleHud::Update() {
    const Configs::IdleInventory* inventory = Configs::IdleInventory::Instance();
    if (!inventory) return;
    for (const Counter& counter : counters) {
        engine::Text* text = counter.text.Get();
        if (!text) continue;
        const std::string shown =
            Scriptables::CurrencyTuple::FormatFloat(inventory->state.TotalOf(counter.currency.Get()));
        // Compares the formatted strings, so SetText is not called again while the displayed total
        // stays the same.
        if (text->text() != shown) text->SetText(shown);
    }
}

}  // namespace ZarvoGame::IdleSystem::UIElements
