/*
 * Turns a pattern number into a delivery decision, sends the chosen pulses to the output and then
 * tells the sinks. Play looks the number up, Decide picks the best delivery the output allows, and
 * the resulting event goes to both output and sinks. The output, sinks and reported numbers are
 * per-thread state, and the pointers are borrowed, not owned.
 */
#include "platform/services/Haptics.h"

#include "platform/base/Log.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <set>
#include <vector>

namespace engine {
namespace {

struct HapticsState {
    HapticsOutput* output = nullptr;
    std::vector<HapticsSink*> sinks;
    std::set<int> reportedUnknown;  // each bad number is reported once
};

HapticsState& State() {
    static thread_local HapticsState state;
    return state;
}

// Tries the best delivery first: the pattern, then the plain buzz if the options allow it, then
// nothing. The empty check comes before the fallback, so pattern 9 stays silent and never turns
// into a buzz.
HapticDelivery Decide(const HapticPattern& pattern, const HapticOptions& options,
                      const HapticsOutput* output) {
    if (!output || pattern.pulses.empty()) return HapticDelivery::Nothing;
    if (output->CanPlayPatterns(options)) return HapticDelivery::Pattern;
    if (options.fallbackToVibration && output->CanVibrate(options)) return HapticDelivery::PlainVibration;
    return HapticDelivery::Nothing;
}

}  // namespace

bool Haptics::Play(int pattern, const HapticOptions& options) {
    HapticsState& state = State();
    const HapticPattern* found = HapticsPatterns::Find(pattern);
    if (!found) {
        // The second member of the insert result is true only for a number not yet in the set, so
        // a repeated bad number logs nothing. Sinks are not told of unknown numbers.
        if (state.reportedUnknown.insert(pattern).second)
            Log::Warning("Haptics: unknown pattern {} (patterns are 0 to {})", pattern,
                         HapticsPatterns::kCount - 1);
        return false;
    }
    HapticEvent event;
    event.pattern = pattern;
    event.options = options;
    event.delivery = Decide(*found, options, state.output);
    event.time = Time::unscaledTime();
    event.frame = Time::frameCount();

    // The output is non-null here, because Decide returns Nothing without one.
    if (event.delivery == HapticDelivery::Pattern) state.output->Play(event, found->pulses);
    if (event.delivery == HapticDelivery::PlainVibration)
        state.output->Play(event, HapticsPatterns::PlainVibration());

    const std::vector<HapticsSink*> sinks = state.sinks;  // a sink may remove itself
    for (HapticsSink* sink : sinks) sink->OnHaptic(event);
    return event.delivery != HapticDelivery::Nothing;
}

void Haptics::SetOutput(HapticsOutput* output) {
    State().output = output;
    State().reportedUnknown.clear();  // a new actuator setup reports bad numbers afresh
}

HapticsOutput* Haptics::Output() {
    return State().output;
}

void Haptics::AddSink(HapticsSink* sink) {
    auto& sinks = State().sinks;
    // Refusing duplicates keeps a sink from seeing one event twice.
    if (sink && std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) sinks.push_back(sink);
}

void Haptics::RemoveSink(HapticsSink* sink) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

}  // namespace engine
