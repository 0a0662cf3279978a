/*
 * Adds a per-thread offset to a per-thread installed clock, so installing or shifting on one
 * thread leaves the readings of other threads alone.
 */
#include "platform/base/WallClock.h"

namespace engine {
namespace {

const SystemWallClock kSystemClock;
thread_local const WallClock* installed = &kSystemClock;
thread_local WallClock::Duration offset{};

}  // namespace

WallClock::TimePoint WallClock::Now() {
    return installed->CurrentTime() + offset;
}

void WallClock::Install(const WallClock* clock) {
    installed = clock ? clock : &kSystemClock;
}

void WallClock::SetOffset(Duration by) {
    offset = by;
}

WallClock::Duration WallClock::Offset() {
    return offset;
}

}  // namespace engine
