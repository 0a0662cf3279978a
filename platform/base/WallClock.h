#pragma once
// Wall-clock time (offline progress, save stamps): the one place the game asks what time it is
// outside the frame loop. Frame time stays in engine::Time. Tests install a clock they drive;
// the command line's --clock-offset shifts the real one.
//
//     const auto now = engine::WallClock::Now();

#include <chrono>

namespace engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Duration = std::chrono::system_clock::duration;

    virtual ~WallClock() = default;
    /// The current moment as this clock tells it.
    virtual TimePoint CurrentTime() const = 0;

    /// The installed clock's time, plus the offset.
    static TimePoint Now();
    /// Uses `clock` from now on (not owned; it must outlive its use); nullptr restores the system clock.
    static void Install(const WallClock* clock);
    /// Shifts every reading by `offset`: the game behaves as if that much time had passed.
    static void SetOffset(Duration offset);
    static Duration Offset();
};

/// The machine's clock.
class SystemWallClock : public WallClock {
public:
    TimePoint CurrentTime() const override { return std::chrono::system_clock::now(); }
};

/// A clock that moves only when told: for tests of offline time.
class ManualWallClock : public WallClock {
public:
    explicit ManualWallClock(TimePoint start = std::chrono::system_clock::now()) : now_(start) {}
    TimePoint CurrentTime() const override { return now_; }
    void Set(TimePoint now) { now_ = now; }
    void Advance(Duration by) { now_ += by; }

private:
    TimePoint now_;
};

}  // namespace engine
