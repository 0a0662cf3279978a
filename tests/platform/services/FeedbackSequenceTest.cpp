/*
 * Plays feedback sequences and compares the result with a text timeline. The fixture registers
 * itself as a haptics sink and installs a sound player, and both append to the same list, so a
 * comparison covers order as well as content. Tests start from one four-step sequence, or from
 * JSON, change some steps and call Play, which returns how many steps were played. Sink and player
 * are global registrations that point back at the fixture, so they must be removed before it is
 * destroyed.
 */
#include "platform/base/Log.h"
#include "platform/content/JsonCodecs.h"
#include "platform/content/LoadContext.h"
#include "platform/services/FeedbackSequence.h"
#include "platform/services/FeedbackSequenceSounds.h"
#include "platform/services/Haptics.h"
#include "support/LogCapture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

/// Puts haptic and sound steps on one timeline so their relative order shows.
class FeedbackSequenceTest : public ::testing::Test, public HapticsSink {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Haptics::AddSink(this);
        // The lambda holds the fixture's address, so TearDown replaces the player before that
        // address goes stale.
        FeedbackSequenceSounds::SetPlayer([this](const std::string& clip, float volume, float pitch) {
            timeline.push_back("sound " + clip + " " + Format(volume) + " " + Format(pitch));
        });
    }
    void TearDown() override {
        Haptics::RemoveSink(this);
        FeedbackSequenceSounds::SetPlayer({});
    }
    void OnHaptic(const HapticEvent& event) override {
        timeline.push_back("haptic " + std::to_string(event.pattern));
    }
    // Two fixed decimals give floats one spelling: 0.5 becomes "0.50" and 1 becomes "1.00".
    static std::string Format(float value) { return fmt::format("{:.2f}", value); }

    // Sounds at indexes 0 and 2, haptics at 1 and 3. The alternation lets a test see that skipping
    // one kind keeps the order of the other. It is returned by value, so a test can change its
    // steps freely.
    static FeedbackSequence StackTick() {
        FeedbackSequence sequence;
        sequence.steps = {FeedbackSequenceStep::Sound("pop", 0.5f), FeedbackSequenceStep::Haptic(4),
                          FeedbackSequenceStep::Sound("coin"), FeedbackSequenceStep::Haptic(8)};
        return sequence;
    }

    std::vector<std::string> timeline;
};

TEST_F(FeedbackSequenceTest, PlaysOnlyActiveStepsInListOrder) {
    FeedbackSequence sequence = StackTick();
    // Index 2 is the "coin" sound, so three of the four steps remain.
    sequence.steps[2].active = false;
    EXPECT_EQ(sequence.Play(), 3);
    EXPECT_EQ(timeline, (std::vector<std::string>{"sound pop 0.50 1.00", "haptic 4", "haptic 8"}));
}

TEST_F(FeedbackSequenceTest, HapticSwitchSkipsHapticStepsAndKeepsSounds) {
    FeedbackSequence sequence = StackTick();
    // Acts on both haptic steps at once, unlike the single-step flag in the test above.
    sequence.SetStepsActive(FeedbackStepKind::Haptic, false);
    EXPECT_EQ(sequence.Play(), 2);
    EXPECT_EQ(timeline, (std::vector<std::string>{"sound pop 0.50 1.00", "sound coin 1.00 1.00"}));

    timeline.clear();
    // Switching the kind back on restores the four entries, which shows that the steps were muted
    // and not removed.
    sequence.SetStepsActive(FeedbackStepKind::Haptic, true);
    sequence.Play();
    EXPECT_EQ(timeline.size(), 4u);
}

TEST_F(FeedbackSequenceTest, TunedFirstStepsChangeWhatPlays) {
    FeedbackSequence sequence = StackTick();
    // FirstStep hands back a pointer into the sequence, so writing through it changes what Play
    // does. Only the earliest step of the kind is touched: haptic 4 becomes 8, while "coin" keeps
    // pitch 1.00. No null check is needed here since StackTick has both kinds.
    sequence.FirstStep(FeedbackStepKind::Haptic)->pattern = 8;
    FeedbackSequenceStep* sound = sequence.FirstStep(FeedbackStepKind::Sound);
    sound->minPitch = sound->maxPitch = 2.25f;  // a fixed pitch, as a growing stack sets it
    sequence.Play();
    EXPECT_EQ(timeline, (std::vector<std::string>{"sound pop 0.50 2.25", "haptic 8", "sound coin 1.00 1.00",
                                                  "haptic 8"}));
    // A sequence without a step of that kind gives null, so callers with unknown content must
    // check.
    EXPECT_EQ(FeedbackSequence{}.FirstStep(FeedbackStepKind::Sound), nullptr);
}

TEST_F(FeedbackSequenceTest, ReadsFromContent) {
    // The values are chosen to differ from what the other tests use, and the second step is
    // inactive so that the flag can be seen both in the data and in what plays.
    const json document = json::parse(R"({"steps": [
        {"kind": "Haptic", "pattern": 5, "fallbackToVibration": false},
        {"kind": "Sound", "clip": "break", "volume": 0.25, "active": false}]})");
    FeedbackSequence sequence;
    LoadContext ctx("test");
    ReadValue(document, sequence, ctx);
    ASSERT_EQ(sequence.steps.size(), 2u);
    EXPECT_EQ(sequence.steps[0].kind, FeedbackStepKind::Haptic);
    EXPECT_EQ(sequence.steps[0].pattern, 5);
    EXPECT_FALSE(sequence.steps[0].fallbackToVibration);
    EXPECT_EQ(sequence.steps[1].kind, FeedbackStepKind::Sound);
    EXPECT_EQ(sequence.steps[1].clip, "break");
    EXPECT_FALSE(sequence.steps[1].active);
    // One of the two loaded steps is active, so the count is 1 and no sound reaches the timeline.
    EXPECT_EQ(sequence.Play(), 1);
    EXPECT_EQ(timeline, (std::vector<std::string>{"haptic 5"}));
}

TEST_F(FeedbackSequenceTest, SoundStepsWithoutAnAudioOutputWarnOnce) {
    // Takes away the player that SetUp installed, while the haptics sink stays registered.
    FeedbackSequenceSounds::SetPlayer({});
    LogCapture log;
    FeedbackSequence sequence = StackTick();
    sequence.Play();
    // The second run repeats the haptics but adds no warning. The message names "pop", the first
    // sound step met, and speaks for "coin" as well.
    sequence.Play();
    EXPECT_EQ(timeline, (std::vector<std::string>{"haptic 4", "haptic 8", "haptic 4", "haptic 8"}));
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "Feedback: no audio output; sound step \"pop\" and later ones are not played"}));
}

}  // namespace
}  // namespace engine
