/*
 * Checks that log calls come out as the expected text and that the seeded random source can be
 * replayed. A LogCapture has to be in scope before the first log call, because the test then
 * compares what it collected, in order. The random test runs one seed twice and compares the
 * draws.
 */
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "support/LogCapture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
namespace {

TEST(Log, CaptureSeesEveryLevelWordForWord) {
    LogCapture capture;
    Log::Info("first");
    Log::Warning("second {}", 2);
    Log::Error("third");
    EXPECT_EQ(capture.Lines(),
              (std::vector<LogLine>{
                  {LogLevel::Info, "first"}, {LogLevel::Warning, "second 2"}, {LogLevel::Error, "third"}}));
}

// The arguments cross Log.h erased; each kind must print as fmt prints the typed value.
TEST(Log, FormattedLinesPrintEveryArgumentKindAsFmtDoes) {
    LogCapture capture;
    const std::string text = "text";
    // The largest 64-bit unsigned value, which would print as -1 if it were passed on through a
    // signed type.
    const std::size_t size = 18446744073709551615u;
    const int value = 3;
    Log::Info("{} {} {} {}", true, 'c', -12, size);
    Log::Info("{} {} {}", 0.1f, 0.1, 1e20f);
    Log::Info("{} {} {}", text, "literal", std::string_view("view"));
    // 2.345f is stored slightly above 2.345, so two decimals give 2.35; the doubled braces come
    // out as a single pair.
    Log::Info("{}x{} {:.2f} [{:>4}] {{}}", 540, 960, 2.345f, value);
    Log::Info("{} {}", static_cast<unsigned char>(200), static_cast<const void*>(&value));
    EXPECT_EQ(capture.Texts(),
              (std::vector<std::string>{fmt::format("{} {} {} {}", true, 'c', -12, size),
                                        fmt::format("{} {} {}", 0.1f, 0.1, 1e20f), "text literal view",
                                        "540x960 2.35 [   3] {}",
                                        fmt::format("{} {}", 200, static_cast<const void*>(&value))}));
}

TEST(Random, SameSeedRepeatsAndRangeIsHalfOpen) {
    Random::Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) first.push_back(Random::Range(0, 3));
    Random::Seed(7);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(Random::Range(0, 3), first[i]);
    // The upper bound 3 must not be drawn, while 2, the last value inside the range, must turn up.
    EXPECT_TRUE(std::find(first.begin(), first.end(), 3) == first.end());
    EXPECT_TRUE(std::find(first.begin(), first.end(), 2) != first.end());
    // An empty range gives back its bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace engine
