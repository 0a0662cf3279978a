/*
 * Holds the pulse tables as constants and looks patterns up by number. Each entry of the pattern
 * table refers to a pulse array through a span and copies nothing. The arrays and the table have
 * static storage, so the pointers and spans handed out stay valid for the whole run.
 */
#include "platform/services/HapticsPatterns.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Short, light taps for interface moments; impacts scale with their name; notifications
// (success, warning, failure) are two or three taps so they read apart from a single impact.
constexpr std::array<HapticPulse, 1> kSelection{{{0.000f, 0.010f, 0.30f, 0.90f}}};
// The second tap starts at 0.100 s, 0.060 s after the first ends at 0.040 s, and the pattern is
// over at 0.160 s.
constexpr std::array<HapticPulse, 2> kSuccess{
    {{0.000f, 0.040f, 0.50f, 0.60f}, {0.100f, 0.060f, 1.00f, 0.60f}}};
constexpr std::array<HapticPulse, 2> kWarning{
    {{0.000f, 0.060f, 0.80f, 0.40f}, {0.140f, 0.040f, 0.50f, 0.40f}}};
constexpr std::array<HapticPulse, 3> kFailure{
    {{0.000f, 0.050f, 0.70f, 0.30f}, {0.100f, 0.050f, 0.70f, 0.30f}, {0.200f, 0.080f, 1.00f, 0.30f}}};
constexpr std::array<HapticPulse, 1> kLightImpact{{{0.000f, 0.020f, 0.35f, 0.50f}}};
constexpr std::array<HapticPulse, 1> kMediumImpact{{{0.000f, 0.030f, 0.60f, 0.50f}}};
constexpr std::array<HapticPulse, 1> kHeavyImpact{{{0.000f, 0.040f, 1.00f, 0.50f}}};
constexpr std::array<HapticPulse, 1> kRigidImpact{{{0.000f, 0.015f, 0.90f, 1.00f}}};
constexpr std::array<HapticPulse, 1> kSoftImpact{{{0.000f, 0.045f, 0.40f, 0.00f}}};
constexpr std::array<HapticPulse, 1> kPlainVibration{{{0.000f, 0.400f, 1.00f, 0.20f}}};

// Find uses the number as an index, so each entry must sit at the position equal to its number,
// and kCount must grow with the table.
const std::array<HapticPattern, HapticsPatterns::kCount> kPatterns{{
    {0, "Selection", kSelection},
    {1, "Success", kSuccess},
    {2, "Warning", kWarning},
    {3, "Failure", kFailure},
    {4, "LightImpact", kLightImpact},
    {5, "MediumImpact", kMediumImpact},
    {6, "HeavyImpact", kHeavyImpact},
    {7, "RigidImpact", kRigidImpact},
    {8, "SoftImpact", kSoftImpact},
    {9, "None", {}},
}};

}  // namespace

// Takes the latest end over the pulses, so their order does not matter. Failure gives max(0.050,
// 0.150, 0.280) = 0.280 s, and an empty pattern gives 0.
float HapticPattern::Duration() const {
    float end = 0.0f;
    for (const HapticPulse& pulse : pulses) end = std::max(end, pulse.delay + pulse.duration);
    return end;
}

const HapticPattern* HapticsPatterns::Find(int number) {
    if (number < 0 || number >= kCount) return nullptr;
    return &kPatterns[static_cast<std::size_t>(number)];
}

std::span<const HapticPattern> HapticsPatterns::All() {
    return kPatterns;
}

std::span<const HapticPulse> HapticsPatterns::PlainVibration() {
    return kPlainVibration;
}

}  // namespace engine
