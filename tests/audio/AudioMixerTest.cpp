/*
 * Checks the decibel conversions first, then the mixer that builds its group volumes on them.
 * Parameters are set in decibels through SetFloat and read back through GetFloat, while
 * GroupVolume gives the linear gain after the master's share. The last test reads the mixer
 * shipped with the assets instead of a default one.
 */
#include "platform/audio/AudioMixer.h"
#include "platform/audio/Decibels.h"
#include "platform/base/Log.h"
#include "platform/content/AssetDatabase.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(Decibels, MapToLinearGainAndBack) {
    struct Case {
        float decibels;
        float linear;
    };
    // Amplitude decibels: the gain is 10 to the power of dB / 20, so -20 dB gives 0.1 and -6.0206
    // dB gives one half. Each pair is checked in both directions.
    const Case cases[] = {
        {0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-40.0f, 0.01f}, {6.0206f, 2.0f}, {20.0f, 10.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Decibels::ToLinear(c.decibels), c.linear, c.linear * 1e-4f) << c.decibels;
        EXPECT_NEAR(Decibels::FromLinear(c.linear), c.decibels, 1e-3f) << c.linear;
    }
    // -80 dB and below are silence itself, not merely quiet.
    EXPECT_EQ(Decibels::ToLinear(-80.0f), 0.0f);
    EXPECT_EQ(Decibels::ToLinear(-200.0f), 0.0f);
    EXPECT_EQ(Decibels::ToLinear(-std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_EQ(Decibels::ToLinear(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // Just above the floor the curve still applies: -79.9 dB is about 1.01e-4.
    EXPECT_LT(Decibels::ToLinear(-79.9f), 1.1e-4f);
    // Boosts stop at +20 dB.
    EXPECT_NEAR(Decibels::ToLinear(60.0f), 10.0f, 1e-3f);
    // Silence and nonsense map to the floor; huge gains to the ceiling.
    EXPECT_EQ(Decibels::FromLinear(0.0f), -80.0f);
    EXPECT_EQ(Decibels::FromLinear(-1.0f), -80.0f);
    EXPECT_EQ(Decibels::FromLinear(1e-9f), -80.0f);
    EXPECT_EQ(Decibels::FromLinear(std::numeric_limits<float>::quiet_NaN()), -80.0f);
    EXPECT_EQ(Decibels::FromLinear(1000.0f), 20.0f);
}

class AudioMixerTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so volumes set in one do not reach the next.
    void SetUp() override { Log::SetConsoleEnabled(false); }
    AudioMixer mixer;
};

TEST_F(AudioMixerTest, ExposedParametersSetGroupVolumesUnderMaster) {
    // Starts away from the expected 0 dB, so the check proves that GetFloat wrote the value.
    float level = 1.0f;
    ASSERT_TRUE(mixer.GetFloat("SFXVolume", level));
    EXPECT_EQ(level, 0.0f);
    EXPECT_FLOAT_EQ(mixer.GroupVolume("SFX"), 1.0f);

    EXPECT_TRUE(mixer.SetFloat("SFXVolume", -6.0206f));
    EXPECT_NEAR(mixer.GroupVolume("SFX"), 0.5f, 1e-4f);
    EXPECT_NEAR(mixer.GroupVolume("Music"), 1.0f, 1e-6f);

    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -6.0206f));
    // Decibels add up where gains multiply: 0.5 for the group times 0.5 for the master is 0.25.
    // Music, still at 0 dB itself, gets the master's 0.5 alone.
    EXPECT_NEAR(mixer.GroupVolume("SFX"), 0.25f, 1e-4f);
    EXPECT_NEAR(mixer.GroupVolume("Music"), 0.5f, 1e-4f);
    EXPECT_NEAR(mixer.GroupVolume(""), 0.5f, 1e-4f);
    EXPECT_NEAR(mixer.GroupVolume("Voices"), 0.5f, 1e-4f);  // a group no parameter names

    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -80.0f));
    EXPECT_EQ(mixer.GroupVolume("Music"), 0.0f);
}

TEST_F(AudioMixerTest, ValuesAreClampedAndBadNamesRefused) {
    float level = 0.0f;
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -300.0f));
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", level));
    EXPECT_EQ(level, -80.0f);
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", 45.0f));
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", level));
    EXPECT_EQ(level, 20.0f);

    // Both calls with the misspelt name are refused, yet the list below holds a single warning for
    // it: a repeat of the same unknown name is not logged again.
    LogCapture log;
    EXPECT_FALSE(mixer.SetFloat("musicvolume", 0.0f));  // names are exact
    EXPECT_FALSE(mixer.SetFloat("musicvolume", -3.0f));
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN()));
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", level));
    EXPECT_EQ(level, 20.0f);
    // A marker value: a failed GetFloat must leave the caller's variable untouched.
    level = 7.0f;
    EXPECT_FALSE(mixer.GetFloat("Missing", level));
    EXPECT_EQ(level, 7.0f);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "AudioMixer \"\": no exposed parameter \"musicvolume\"",
                  "AudioMixer \"\": \"MusicVolume\" cannot be set to NaN; it stays at 20 dB"}));
}

TEST_F(AudioMixerTest, TheGamesMixerLoadsFromContent) {
    // The root has to be set before Load, which resolves the name under it. The loaded pointer is
    // not used after Clear.
    AssetDatabase::SetRoot(RINGSHOT_ASSETS_DIR);
    auto* loaded = AssetDatabase::Load<AudioMixer>("Sounds/MainMixer");
    ASSERT_NE(loaded, nullptr);
    float level = 1.0f;
    for (const char* name : {"MasterVolume", "MusicVolume", "SFXVolume"}) {
        EXPECT_TRUE(loaded->GetFloat(name, level)) << name;
        EXPECT_EQ(level, 0.0f) << name;
    }
    AssetDatabase::Clear();
}

}  // namespace
}  // namespace engine
