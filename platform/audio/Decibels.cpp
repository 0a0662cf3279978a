/*
 * Converts between decibel levels and linear amplitude gain. A step of 20 dB is a factor of ten,
 * so ToLinear turns +20 dB into 10.
 */
#include "platform/audio/Decibels.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Decibels::ToLinear(float decibels) {
    if (!(decibels > kSilence)) return 0.0f;  // also catches NaN
    return std::pow(10.0f, std::min(decibels, kMaximum) / 20.0f);
}

float Decibels::FromLinear(float linear) {
    // The logarithm needs a positive input; zero, negatives and NaN fail this test.
    if (!(linear > 0.0f)) return kSilence;
    return Clamp(20.0f * std::log10(linear));
}

float Decibels::Clamp(float decibels) {
    if (std::isnan(decibels)) return kSilence;
    return std::clamp(decibels, kSilence, kMaximum);
}

}  // namespace engine
