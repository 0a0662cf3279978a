/*
 * Draws from one generator per thread, so a run repeats only when its thread starts from the same
 * seed and makes the same draws in order.
 */
#include "platform/base/Random.h"

namespace engine {
namespace {
constexpr std::uint64_t kDefaultSeed = 0x52696e6773686f74ULL;  // fixed so that unseeded runs repeat too
}

std::mt19937_64& Random::Generator() {
    static thread_local std::mt19937_64 generator(kDefaultSeed);
    return generator;
}

void Random::Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes its upper bound, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(Generator());
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

}  // namespace engine
