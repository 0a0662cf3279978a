// SDL2_mixer on SDL's dummy driver: a real device path with no sound card.

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlMixerOutput.h"
#include "platform/base/Log.h"
#include "platform/content/AssetDatabase.h"
#include "support/LogCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

// The driver and content root are set up here, but the device is opened by each test, as one goes
// through AudioSystem and the others use the output directly.
class SdlMixerOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before SDL opens its audio, as the driver is chosen then. The last argument
        // replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::SetConsoleEnabled(false);
        AssetDatabase::SetRoot(RINGSHOT_ASSETS_DIR);
    }
    void TearDown() override { AssetDatabase::Clear(); }

    /// Lets the device play until `done` holds (bounded, so a stuck device fails instead of hanging).
    template <typename Done>
    static bool WaitFor(AudioSystem& audio, Done done) {
        // Up to 500 waits of 10 ms, about 5 s. AfterUpdate gets the same 0.01 s, so the system's
        // time roughly follows the device's.
        for (int i = 0; i < 500 && !done(); ++i) {
            SDL_Delay(10);
            audio.AfterUpdate(0.01f, 0.01f);
        }
        return done();
    }
};

TEST_F(SdlMixerOutputTest, OpensTheDummyDeviceAndPlaysAClip) {
    LogCapture log;
    AudioSystem audio;  // not headless: opens the device
    ASSERT_TRUE(audio.HasDevice()) << audio.OutputDescription();
    EXPECT_NE(audio.OutputDescription().find("dummy"), std::string::npos) << audio.OutputDescription();
    // There is a recorder only in headless mode.
    EXPECT_EQ(audio.Recording(), nullptr);

    const VoiceId click = audio.PlayOneShot("click", 0.8f);
    ASSERT_NE(click, 0u) << SDL_GetError();
    EXPECT_TRUE(audio.IsPlaying(click));
    EXPECT_TRUE(WaitFor(audio, [&] { return !audio.IsPlaying(click); })) << "the click never ended";
    EXPECT_EQ(audio.ActiveVoices(), 0u);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(SdlMixerOutputTest, LoopsStopOnRequestAndPitchesAreSeparateConversions) {
    std::string error;
    AudioSettings settings;
    auto output = SdlMixerOutput::Open(settings, error);
    ASSERT_NE(output, nullptr) << error;
    AudioClip* coin = AssetDatabase::Load<AudioClip>("Sounds/coin");
    ASSERT_NE(coin, nullptr);

    VoiceStart start;
    start.clip = coin;
    start.loop = true;
    // Voice ids are chosen by the caller here, and later calls use them to name the sound.
    ASSERT_TRUE(output->Start(1, start));
    start.pitch = 2.0f;
    start.loop = false;
    ASSERT_TRUE(output->Start(2, start));
    // One converted chunk for pitch 1 and one for pitch 2. Voice 3 repeats clip and pitch, so it
    // shares the second and the count stays at 2.
    EXPECT_EQ(output->CachedChunks(), 2u);
    ASSERT_TRUE(output->Start(3, start));
    EXPECT_EQ(output->CachedChunks(), 2u);

    output->SetGain(1, 0.25f);
    bool ended = false;
    for (int i = 0; i < 500 && !ended; ++i) {
        // Without an audio system the test has to call Update itself while the two short plays run
        // out.
        SDL_Delay(10);
        output->Update();
        ended = !output->IsPlaying(2) && !output->IsPlaying(3);
    }
    EXPECT_TRUE(ended) << "the short plays never ended";
    EXPECT_TRUE(output->IsPlaying(1)) << "a loop plays until stopped";
    output->Stop(1);
    EXPECT_FALSE(output->IsPlaying(1));
}

TEST_F(SdlMixerOutputTest, WhenEveryVoiceIsBusyTheOldestGivesWay) {
    std::string error;
    AudioSettings settings;
    settings.voices = 2;
    auto output = SdlMixerOutput::Open(settings, error);
    ASSERT_NE(output, nullptr) << error;
    AudioClip* buff = AssetDatabase::Load<AudioClip>("Sounds/buff");
    ASSERT_NE(buff, nullptr);
    VoiceStart start;
    start.clip = buff;
    // Looping keeps the voices busy, so voice 1 can only stop because voice 3 took its place.
    start.loop = true;
    for (VoiceId voice = 1; voice <= 3; ++voice) {
        ASSERT_TRUE(output->Start(voice, start)) << voice;
        // Spaces out the starts, so that one voice is clearly the oldest.
        SDL_Delay(5);
    }
    EXPECT_FALSE(output->IsPlaying(1));
    EXPECT_TRUE(output->IsPlaying(2));
    EXPECT_TRUE(output->IsPlaying(3));
}

}  // namespace
}  // namespace engine
