#pragma once
// An amount of one currency: a price, a yield, an unlock threshold.

#include "idle/scriptables/Currency.h"
#include "platform/core/FieldCodec.h"

#include <string>

namespace ZarvoGame::IdleSystem::Scriptables {

struct CurrencyTuple {
    engine::Ref<Currency> currency;
    float amount = 0.0f;

    /// "{0} {1}s": the amount in the general float form, then the currency's name and an "s".
    std::string ToString() const;
    /// The general float text form: 7 significant digits, plain between the exponents -5 and 7
    /// (both excluded), else d.ddddddE+XX; no trailing zeros (5, 2.5, 0.3333333, 1.234568E+07).
    static std::string FormatFloat(float value);

    static void Describe(engine::RecordFields<CurrencyTuple>& r) {
        r.Field("currency", &CurrencyTuple::currency).Field("amount", &CurrencyTuple::amount);
    }
};

}  // namespace ZarvoGame::IdleSystem::Scriptables
