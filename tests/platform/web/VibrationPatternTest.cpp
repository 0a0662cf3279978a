// The web build's vibration: a frame's stretches become one pattern for navigator.vibrate.
#include "platform/web/VibrationPattern.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Spans hold start and end in milliseconds on the same clock as now. Times alternate on and off,
// with on first.
struct Case {
    const char* what;
    std::vector<VibrationSpan> spans;
    std::vector<int> times;
};

TEST(VibrationPattern, MergesMeetingStretchesAndStartsWithOn) {
    // Not zero, so the expected times come out right only if they are measured from now.
    constexpr double now = 1000.0;
    const Case cases[] = {
        {"one at once", {{now, now + 50}}, {50}},
        {"one after a pause", {{now + 20, now + 70}}, {0, 20, 50}},
        {"two with a gap", {{now, now + 50}, {now + 100, now + 120}}, {50, 50, 20}},
        {"given out of order", {{now + 100, now + 120}, {now, now + 50}}, {50, 50, 20}},
        {"overlapping become one", {{now, now + 50}, {now + 30, now + 80}}, {80}},
        {"meeting become one", {{now, now + 50}, {now + 50, now + 60}}, {60}},
        {"one inside another", {{now, now + 80}, {now + 10, now + 20}}, {80}},
        {"over ones dropped, one under way starts at once",
         {{now - 100, now - 50}, {now - 10, now + 40}},
         {40}},
        {"too short to feel", {{now + 5, now + 5.4}}, {}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(VibrationPattern(c.spans, now, 32), c.times) << c.what;
}

TEST(VibrationPattern, KeepsWithinTheBrowsersCap) {
    std::vector<VibrationSpan> spans;
    // Stretch i runs from 10 + 20i to 20 + 20i. Uncut, the pattern would take 81 entries: a
    // leading 0, a pause, 40 stretches and the 39 gaps between them.
    for (int i = 0; i < 40; ++i) spans.push_back({10.0 + 20.0 * i, 20.0 + 20.0 * i});
    const std::vector<int> times = VibrationPattern(spans, 0.0, 32);
    ASSERT_LE(times.size(), 32u);
    // The range leaves room for a pattern cut to 31 entries, which ends on a stretch and not on a
    // pause.
    ASSERT_GE(times.size(), 30u);
    EXPECT_EQ(times[0], 0);   // "on" first: nothing yet
    EXPECT_EQ(times[1], 10);  // the pause before the first stretch
    EXPECT_EQ(times[2], 10);
}

}  // namespace
}  // namespace engine
