/*
 * Maps numbers linearly from one range to another, optionally clamped to the output range. The
 * float version of the mapping does the arithmetic for the double and int overloads too, so both
 * carry only float precision.
 */
#include "utilities/NumberExtensions.h"

#include <cmath>
#include <limits>

namespace ZarvoGame::Utilities::Extensions {
namespace {

// Truncation toward zero; float-to-int conversion outside the int range is undefined in C++,
// so such results saturate (NaN gives 0).
int TruncateToInt(float value) {
    // NaN fails both comparisons below, so it has to be caught before the cast.
    if (std::isnan(value)) return 0;
    // This bound is 2^31, one above the largest int, which float cannot hold exactly. The lower
    // bound is itself a valid int, hence the strict comparison.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

float NumberExtensions::Map(float number, float xMin, float xMax, float yMin, float yMax) {
    const float inputSpan = xMax - xMin;
    // True for an empty or reversed input range, which returns the number unmapped and avoids
    // dividing by zero. Otherwise 5 from 0..10 to 100..200 gives 5 * 100 / 10 + 100 = 150.
    if (inputSpan < std::numeric_limits<float>::denorm_min()) return number;
    const float product = (number - xMin) * (yMax - yMin);
    const float quotient = product / inputSpan;
    return quotient + yMin;
}

float NumberExtensions::Remap(float number, float xMin, float xMax, float yMin, float yMax,
                              bool shouldClamp) {
    const float mapped = Map(number, xMin, xMax, yMin, yMax);
    if (!shouldClamp) return mapped;
    if (mapped < yMin) return yMin;
    if (mapped > yMax) return yMax;
    return mapped;
}

double NumberExtensions::Remap(double number, double xMin, double xMax, double yMin, double yMax,
                               bool shouldClamp) {
    return static_cast<double>(Remap(static_cast<float>(number), static_cast<float>(xMin),
                                     static_cast<float>(xMax), static_cast<float>(yMin),
                                     static_cast<float>(yMax), shouldClamp));
}

int NumberExtensions::Remap(int number, int xMin, int xMax, int yMin, int yMax, bool shouldClamp) {
    // The fraction is dropped before clamping: 1 from 0..3 to 0..10 maps to 3.33 and becomes 3.
    const int mapped =
        TruncateToInt(Map(static_cast<float>(number), static_cast<float>(xMin), static_cast<float>(xMax),
                          static_cast<float>(yMin), static_cast<float>(yMax)));
    if (!shouldClamp) return mapped;
    if (mapped < yMin) return yMin;
    if (mapped > yMax) return yMax;
    return mapped;
}

}  // namespace ZarvoGame::Utilities::Extensions
