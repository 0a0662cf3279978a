#include "platform/base/Log.h"
#include "platform/base/Random.h"

#include <gtest/gtest.h>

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

TEST(Random, SameSeedRepeatsAndRangeIsHalfOpen) {
    Random::Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) first.push_back(Random::Range(0, 3));
    Random::Seed(7);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(Random::Range(0, 3), first[i]);
    EXPECT_TRUE(std::find(first.begin(), first.end(), 3) == first.end());
    EXPECT_TRUE(std::find(first.begin(), first.end(), 2) != first.end());
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace engine
