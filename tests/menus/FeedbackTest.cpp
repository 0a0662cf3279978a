/*
 * Checks the player's sound and haptics switches and the managers that obey them. PersistManager
 * keeps both switches in the preferences; FeedbackManager, SoundManager and the cue helper consult
 * them before playing. Output is observed through a headless audio system that records clip names
 * and a recorder that collects haptic patterns. The rate limit on haptics runs on game time, so
 * the tests step the world between calls.
 */
#include "menus/CueExtensions.h"
#include "menus/FeedbackManager.h"
#include "menus/PersistManager.h"
#include "menus/SoundManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/AssetDatabase.h"
#include "platform/services/HapticsRecorder.h"
#include "platform/storage/Preferences.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using namespace ZarvoGame::Managers;

class FeedbackTest : public ::testing::Test {
protected:
    // Preferences are cleared here as well as in the destructor, so switches saved by an earlier
    // test cannot leak in.
    FeedbackTest() {
        Preferences::DeleteAll();
        AudioSettings settings;
        settings.headless = true;
        audio = std::make_unique<AudioSystem>(settings);
        world.app().AddSystem(audio.get());
    }
    ~FeedbackTest() override {
        AssetDatabase::Clear();
        Preferences::DeleteAll();
    }
    AudioClip* Clip(const std::string& name) {
        // 2205 samples at 22050 Hz in one channel make a clip of 0.1 s.
        auto clip = AudioClip::FromSamples(name, std::vector<std::int16_t>(2205, 1000), 22050, 1);
        return static_cast<AudioClip*>(AssetDatabase::Add("Sounds/" + name, std::move(clip)));
    }
    std::vector<std::string> Played() { return audio->Recording()->PlayedNames(); }

    // Declared before the world, which is given a plain pointer to it, so the world is destroyed
    // first and does not outlive its audio system.
    std::unique_ptr<AudioSystem> audio;
    TestWorld world;
    HapticsRecorder haptics;
};

TEST_F(FeedbackTest, SwitchesStartOnAndPersistEveryChange) {
    PersistManager* persist = PersistManager::Instance();
    world.Step();
    EXPECT_TRUE(persist->SoundsEnabled());
    EXPECT_TRUE(persist->HapticsEnabled());
    persist->SetSoundsEnabled(false);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Preferences::GetInt("SoundsEnabled", -1), 0);
    EXPECT_EQ(Preferences::GetInt("HapticsEnabled", -1), -1) << "only the changed switch is written";
    // Destroyed at once, so that the next Instance call makes a new manager that has to read the
    // stored values.
    Object::DestroyImmediate(&persist->GetSceneObject());

    PersistManager* next = PersistManager::Instance();  // as after a restart
    EXPECT_TRUE(next->SoundsEnabled()) << "reads true until its first frame";
    world.Step();
    EXPECT_FALSE(next->SoundsEnabled());
    EXPECT_TRUE(next->HapticsEnabled());
}

TEST_F(FeedbackTest, HapticsAreRateLimitedInGameTime) {
    FeedbackManager* feedback = FeedbackManager::Instance();
    world.Step();
    feedback->GenerateHaptic(HapticType::SoftImpact);
    EXPECT_TRUE(haptics.Patterns().empty()) << "the first 0.1 s of game time drop haptics";
    world.StepSeconds(0.2);
    feedback->GenerateHaptic(HapticType::SoftImpact);
    world.StepSeconds(0.05);
    feedback->GenerateHaptic(HapticType::Failure);  // too soon: dropped, not queued
    world.StepSeconds(0.1);
    feedback->GenerateHaptic(HapticType::Success);
    // The first accepted haptic comes after 0.2 s. The next call is 0.05 s later and is dropped;
    // the one after that is 0.15 s past the accepted one and goes through.
    EXPECT_EQ(haptics.Patterns(), (std::vector<int>{8, 1}));

    Time::SetTimeScale(0.0f);  // paused: game time stands still
    world.StepSeconds(1.0);
    // No game time has passed since the last accepted haptic, however long the pause lasts, so
    // this one still counts as too soon.
    feedback->GenerateHaptic(HapticType::LightImpact);
    EXPECT_EQ(haptics.Patterns().size(), 2u);
    // The time scale is global, so it is restored here; the wait below also needs game time to
    // run.
    Time::SetTimeScale(1.0f);

    PersistManager::Instance()->SetHapticsEnabled(false);
    // Half a second is well past the rate limit, which leaves the switch as the one reason for
    // silence.
    world.StepSeconds(0.5);
    feedback->GenerateHaptic(HapticType::HeavyImpact);
    EXPECT_EQ(haptics.Patterns().size(), 2u);
}

TEST_F(FeedbackTest, NamedSoundsPlayTheFirstMatchOnlyWhileSoundsAreOn) {
    SceneObject* holder = world.Create("Sounds");
    holder->AddComponent<AudioSource>();
    SoundManager* sounds = holder->AddComponent<SoundManager>();
    // Two entries share the name click to show that the earlier one wins.
    sounds->sounds = {{"click", Clip("click-a")}, {"click", Clip("click-b")}, {"ShootSound", Clip("pew")}};
    world.Step();
    sounds->PlaySound("ShootSound");
    sounds->PlaySound("click");
    sounds->PlaySound("Click");  // names are case-sensitive
    sounds->PlaySound("missing");
    EXPECT_EQ(Played(), (std::vector<std::string>{"pew", "click-a"}));

    PersistManager::Instance()->SetSoundsEnabled(false);
    sounds->PlaySound("ShootSound");
    // Called without a name, this plays the click sound, as the last check shows once sounds are
    // on again.
    FeedbackManager::Instance()->PlaySound();
    EXPECT_EQ(Played().size(), 2u);
    PersistManager::Instance()->SetSoundsEnabled(true);
    FeedbackManager::Instance()->PlaySound();
    EXPECT_EQ(Played().back(), "click-a");
}

TEST_F(FeedbackTest, CuesFollowTheHapticsSwitchAndKeepTheirSounds) {
    // Registers the clip that the cue's sound step refers to by name.
    Clip("coin");
    world.Step();
    FeedbackSequence cue;
    cue.steps = {FeedbackSequenceStep::Haptic(5), FeedbackSequenceStep::Sound("coin")};
    PersistManager::Instance()->SetHapticsEnabled(false);
    // With haptics off the cue still runs: its haptic step is left out and its sound step plays.
    CueExtensions::PlayFeedbacksHapticEnabled(cue);
    EXPECT_TRUE(haptics.Patterns().empty());
    EXPECT_EQ(Played(), (std::vector<std::string>{"coin"}));
    PersistManager::Instance()->SetHapticsEnabled(true);
    CueExtensions::PlayFeedbacksHapticEnabled(cue);
    EXPECT_EQ(haptics.Patterns(), (std::vector<int>{5}));
}

}  // namespace
}  // namespace engine::testing
