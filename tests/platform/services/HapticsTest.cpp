/*
 * Checks the pattern table and how a haptic request turns into a delivery. A request goes through
 * Haptics::Play to the output set by the test, a fake actuator with switchable abilities, and the
 * recorder notes the request with what was delivered. Comparing the return value, the recorder and
 * the actuator's pulses shows whether the three agree. The output is a global pointer, so it has
 * to be cleared before the fixture and its actuator are destroyed.
 */
#include "platform/base/Log.h"
#include "platform/services/Haptics.h"
#include "platform/services/HapticsRecorder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

/// An actuator whose abilities a test chooses; remembers the pulses it was told to play.
class FakeActuator : public HapticsOutput {
public:
    // Both abilities start on, so a test that sets neither gets full pattern playback.
    bool patterns = true;
    bool vibrates = true;
    std::vector<std::vector<HapticPulse>> played;

    bool CanPlayPatterns(const HapticOptions&) const override { return patterns; }
    bool CanVibrate(const HapticOptions&) const override { return vibrates; }
    void Play(const HapticEvent&, std::span<const HapticPulse> pulses) override {
        // The span only views the caller's pulses, so they are copied to be readable after the
        // call.
        played.emplace_back(pulses.begin(), pulses.end());
    }
};

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }
    // Runs before the members are destroyed, so the global output does not keep pointing at a dead
    // actuator.
    void TearDown() override { Haptics::SetOutput(nullptr); }
    HapticsRecorder recorder;
    FakeActuator actuator;
};

TEST_F(HapticsTest, PatternNumbersMatchTheGameHapticTypes) {
    const std::vector<std::string> expected{"Selection",   "Success",      "Warning",     "Failure",
                                            "LightImpact", "MediumImpact", "HeavyImpact", "RigidImpact",
                                            "SoftImpact",  "None"};
    // The sizes must match first, since the loop below takes a position in the expected list as
    // the pattern number.
    ASSERT_EQ(HapticsPatterns::All().size(), expected.size());
    for (int number = 0; number < static_cast<int>(expected.size()); ++number) {
        const HapticPattern* pattern = HapticsPatterns::Find(number);
        ASSERT_NE(pattern, nullptr);
        EXPECT_EQ(pattern->number, number);
        EXPECT_EQ(pattern->name, expected[static_cast<std::size_t>(number)]);
        // Holds in both directions: "None" has no pulses, and a pattern under another name has at
        // least one.
        EXPECT_EQ(pattern->pulses.empty(), pattern->name == "None") << pattern->name;
        for (const HapticPulse& pulse : pattern->pulses) {
            EXPECT_GT(pulse.duration, 0.0f);
            EXPECT_GT(pulse.strength, 0.0f);
            EXPECT_LE(pulse.strength, 1.0f);
        }
        EXPECT_LT(pattern->Duration(), 0.5f) << "a pattern is a tap, not a buzz";
    }
    // Impacts grow with their name.
    EXPECT_LT(HapticsPatterns::Find(4)->pulses[0].strength, HapticsPatterns::Find(5)->pulses[0].strength);
    // With the line above this orders 4, 5 and 6, the light, medium and heavy impacts, by their
    // first pulse. The rigid and soft ones, 7 and 8, are left out of the ordering.
    EXPECT_LT(HapticsPatterns::Find(5)->pulses[0].strength, HapticsPatterns::Find(6)->pulses[0].strength);
}

TEST_F(HapticsTest, RequestsAreRecordedWithWhatWasDelivered) {
    Haptics::SetOutput(&actuator);
    HapticOptions rumble;
    rumble.controllerRumble = true;
    EXPECT_TRUE(Haptics::Play(8));
    EXPECT_TRUE(Haptics::Play(1, rumble));
    EXPECT_FALSE(Haptics::Play(9));  // "None" moves nothing

    // Pattern 9 is recorded although Play returned false for it: a known pattern that moves
    // nothing is still a request.
    EXPECT_EQ(recorder.Patterns(), (std::vector<int>{8, 1, 9}));
    const auto& events = recorder.Events();
    EXPECT_EQ(events[0].delivery, HapticDelivery::Pattern);
    EXPECT_TRUE(events[1].options.controllerRumble);
    EXPECT_EQ(events[2].delivery, HapticDelivery::Nothing);
    // Two plays for three requests, as the empty pattern does not reach the actuator. Index 1 is
    // therefore the request for pattern 1.
    ASSERT_EQ(actuator.played.size(), 2u);
    EXPECT_EQ(actuator.played[1].size(), HapticsPatterns::Find(1)->pulses.size());
}

TEST_F(HapticsTest, PlainVibrationStandsInOnlyWhenAllowedAndPossible) {
    struct Case {
        bool hasActuator, patterns, vibrates, fallback;
        HapticDelivery expected;
    };
    // The rows cover no actuator at all, a pattern played although fallback is off, vibration
    // standing in, vibration not allowed, and vibration not possible. Fallback matters only once
    // patterns cannot be played.
    const Case cases[] = {
        {false, false, false, true, HapticDelivery::Nothing},
        {true, true, true, false, HapticDelivery::Pattern},
        {true, false, true, true, HapticDelivery::PlainVibration},
        {true, false, true, false, HapticDelivery::Nothing},
        {true, false, false, true, HapticDelivery::Nothing},
    };
    for (const Case& c : cases) {
        // Recorder and actuator are shared by the cases, so both are emptied, or the checks for a
        // single event and a single play would count earlier rows.
        recorder.Clear();
        actuator.played.clear();
        actuator.patterns = c.patterns;
        actuator.vibrates = c.vibrates;
        Haptics::SetOutput(c.hasActuator ? &actuator : nullptr);
        HapticOptions options;
        options.fallbackToVibration = c.fallback;
        EXPECT_EQ(Haptics::Play(5, options), c.expected != HapticDelivery::Nothing);
        ASSERT_EQ(recorder.Events().size(), 1u);
        EXPECT_EQ(recorder.Events()[0].delivery, c.expected);
        if (c.expected == HapticDelivery::PlainVibration) {
            ASSERT_EQ(actuator.played.size(), 1u);
            // The pulses must be as many as the plain vibration has, not those of the requested
            // pattern 5.
            EXPECT_EQ(actuator.played[0].size(), HapticsPatterns::PlainVibration().size());
        } else if (c.expected == HapticDelivery::Nothing) {
            EXPECT_TRUE(actuator.played.empty());
        }
    }
}

TEST_F(HapticsTest, UnknownPatternWarnsOnceAndPlaysNothing) {
    Haptics::SetOutput(&actuator);
    LogCapture log;
    EXPECT_FALSE(Haptics::Play(42));
    // The repeat of 42 stays silent while -1 gets its own message, so the warning is held back per
    // number and not after the first unknown one.
    EXPECT_FALSE(Haptics::Play(42));
    EXPECT_FALSE(Haptics::Play(-1));
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"Haptics: unknown pattern 42 (patterns are 0 to 9)",
                                        "Haptics: unknown pattern -1 (patterns are 0 to 9)"}));
    // Unlike pattern 9, an unknown number leaves no event behind, so the recorder holds known
    // patterns only.
    EXPECT_TRUE(recorder.Events().empty());
    EXPECT_TRUE(actuator.played.empty());
}

}  // namespace
}  // namespace engine
