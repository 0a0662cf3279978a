#pragma once
// The shared random source. Seedable so that headless runs repeat exactly.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    static float Value();
    static void Seed(std::uint64_t seed);
    static std::mt19937_64& Generator();
};

}  // namespace engine
