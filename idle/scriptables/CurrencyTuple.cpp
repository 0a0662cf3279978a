/*
 * Turns an amount and its currency into text. FormatFloat settles NaN, the infinities and zero
 * first, then prints the value in scientific form to learn its exponent and picks plain or
 * exponent notation.
 */
#include "idle/scriptables/CurrencyTuple.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ZarvoGame::IdleSystem::Scriptables {
namespace {

void TrimZeros(std::string& digits) {
    // Zeros without a decimal point carry value: 1000000 is printed with no decimals and would
    // otherwise shrink to 1.
    if (digits.find('.') == std::string::npos) return;
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
}

}  // namespace

std::string CurrencyTuple::FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";
    // Rounded to 7 significant digits first: the exponent is the rounded value's.
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "%.6E", static_cast<double>(value));
    const char* e = std::strchr(scientific, 'E');
    const int exponent = std::atoi(e + 1);
    if (exponent > -5 && exponent < 7) {
        char plain[64];
        // Decimals make up seven significant digits: 0.25 has exponent -1, so 7 decimals give
        // 0.2500000, trimmed to 0.25.
        std::snprintf(plain, sizeof plain, "%.*f", 6 - exponent, static_cast<double>(value));
        std::string text = plain;
        TrimZeros(text);
        return text;
    }
    std::string mantissa(static_cast<const char*>(scientific), e);
    TrimZeros(mantissa);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return mantissa + exp;
}

std::string CurrencyTuple::ToString() const {
    const Currency* asset = currency.Get();
    // Without a currency the name is empty, so an amount of 5 reads "5 s".
    return FormatFloat(amount) + " " + (asset ? asset->Name() : std::string()) + "s";
}

}  // namespace ZarvoGame::IdleSystem::Scriptables
