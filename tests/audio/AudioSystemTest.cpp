// The audio model without a device: what would have played is recorded.

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/content/AssetDatabase.h"
#include "platform/services/FeedbackSequence.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// With these settings the system records sounds instead of opening a device, so Recording() is
// there for the tests to read. With a real device it is null.
AudioSettings Headless() {
    AudioSettings settings;
    settings.headless = true;
    return settings;
}

// A new system and world for each test, joined so that stepping the world also moves the audio on.
// Tests add clips and sources through the helpers, step the world, then compare what the recorder
// kept with the voices still active.
class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() : audio(Headless()) { world.app().AddSystem(&audio); }
    // The asset database is shared by the whole process, so clips added here would otherwise be
    // found by the next test. This body runs before the members are destroyed, so the database is
    // emptied while the world and the audio system still exist.
    ~AudioSystemTest() override { AssetDatabase::Clear(); }

    /// A clip of `seconds` of a quiet tone, findable by name.
    AudioClip* AddClip(const std::string& name, double seconds) {
        // The sample count is cut to a whole number: 0.1 s gives 2205 samples, and 0.05 s gives
        // 1102 out of 1102.5.
        std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 22050), 1000);
        // The key has the Sounds/ prefix but the clip keeps its bare name. Playing "click" by name
        // therefore finds "Sounds/click", and the recording reports "click".
        return static_cast<AudioClip*>(
            AssetDatabase::Add("Sounds/" + name, AudioClip::FromSamples(name, samples, 22050)));
    }
    // The clip is set only after the component sits on an active object, so no sound starts by
    // itself here. Tests that count plays rely on this.
    AudioSource* MakeSource(AudioClip* clip) {
        SceneObject* object = world.Create("Speaker");
        auto* source = object->AddComponent<AudioSource>();
        source->clip = clip;
        return source;
    }
    // Returns by value, so a stored result is a snapshot that later plays do not extend.
    std::vector<PlayedSound> Played() { return audio.Recording()->Played(); }

    // The system outlives the world, whose sources stop their sounds when destroyed.
    AudioSystem audio;
    testing::TestWorld world;
};

TEST_F(AudioSystemTest, OneShotIsRecordedWithItsClipVolumeAndMixerGain) {
    ASSERT_FALSE(audio.HasDevice());
    AudioClip* shot = AddClip("pew", 0.1);
    AudioMixer mixer;
    // A mixer level in decibels becomes the factor 10^(dB/20): -6.0206 dB is about 0.5. The source
    // names no group, and the SFX level is expected to apply to it.
    mixer.SetFloat("SFXVolume", -6.0206f);
    AudioSource* source = MakeSource(nullptr);
    source->volume = 0.8f;
    source->mixer = &mixer;

    // One step first, so that the frame number checked below is 1.
    world.Step();
    source->PlayOneShot(shot, 0.5f);

    const std::vector<PlayedSound> played = Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "pew");
    // Volume is the source's times the call's, before the mixer: 0.8 * 0.5 = 0.4. Gain then adds
    // the mixer's factor: 0.4 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(played[0].volume, 0.4f);
    EXPECT_NEAR(played[0].gain, 0.2f, 1e-4f);
    EXPECT_TRUE(played[0].oneShot);
    EXPECT_FALSE(played[0].loop);
    EXPECT_EQ(played[0].frame, 1);
    EXPECT_FALSE(source->isPlaying()) << "one-shots are not the source's own clip";
}

TEST_F(AudioSystemTest, OneShotsOverlapOnOneSource) {
    AudioClip* shot = AddClip("pew", 0.2);
    AudioSource* source = MakeSource(nullptr);
    source->PlayOneShot(shot);
    // The 0.2 s clip has to outlast this step, or the first voice would be gone before the two are
    // counted.
    world.Step();
    source->PlayOneShot(shot, 0.3f);
    EXPECT_EQ(audio.ActiveVoices(), 2u);
    ASSERT_EQ(Played().size(), 2u);
    EXPECT_FLOAT_EQ(Played()[1].volume, 0.3f);
    // Stop ends the one-shots too, although isPlaying() does not count them.
    source->Stop();
    EXPECT_EQ(audio.ActiveVoices(), 0u);
}

// A voice id of 0 means that nothing started. The same wrong name is asked for twice, and one
// warning is expected, so a misspelt name used in every frame cannot flood the log.
TEST_F(AudioSystemTest, UnknownClipNameLogsOneWarningAndPlaysNothing) {
    LogCapture log;
    EXPECT_EQ(audio.PlayOneShot("ShootSoundd"), 0u);
    EXPECT_EQ(audio.PlayOneShot("ShootSoundd"), 0u);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "Audio: no clip named \"ShootSoundd\" (looked for Sounds/ShootSoundd.json)"}));
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(audio.ActiveVoices(), 0u);
}

TEST_F(AudioSystemTest, ClipsPlayedByNameComeFromTheAudioFolder) {
    AddClip("click", 0.05);
    // The second argument is the volume and the third the pitch; both must arrive in the recording
    // unchanged.
    EXPECT_NE(audio.PlayOneShot("click", 0.7f, 1.5f), 0u);
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].clip, "click");
    EXPECT_FLOAT_EQ(Played()[0].volume, 0.7f);
    EXPECT_FLOAT_EQ(Played()[0].pitch, 1.5f);
}

TEST_F(AudioSystemTest, OwnClipPlaysForItsLengthLoopsUntilStoppedAndRestarts) {
    AudioSource* source = MakeSource(AddClip("hum", 0.1));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Half of the 0.1 s clip has played here. The next 0.1 s brings the total to 0.15 s, past its
    // end, so the voice is released without a call to Stop.
    world.StepSeconds(0.05);
    EXPECT_TRUE(source->isPlaying());
    world.StepSeconds(0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.ActiveVoices(), 0u);

    source->loop = true;
    source->Play();
    // Ten times the length of the clip, so only looping can keep it playing.
    world.StepSeconds(1.0);
    EXPECT_TRUE(source->isPlaying());
    source->Play();  // restarts: still one voice
    EXPECT_EQ(audio.ActiveVoices(), 1u);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // The recording keeps sounds that have ended, and a restart adds an entry of its own: the
    // first play, the looped one and the restart make three.
    EXPECT_EQ(Played().size(), 3u);
    EXPECT_TRUE(Played()[1].loop);
}

// At pitch 2 the 0.2 s clip lasts 0.1 s, so it is over after 0.15 s. At normal pitch it would
// still be playing.
TEST_F(AudioSystemTest, PitchShortensTheSound) {
    AudioSource* source = MakeSource(AddClip("hum", 0.2));
    source->pitch = 2.0f;
    source->Play();
    world.StepSeconds(0.15);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSystemTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    AudioClip* music = AddClip("music", 5.0);
    SceneObject* object = world.Create("Music");
    // The object is switched off before the component is added, so the source is not enabled until
    // its clip is set.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = music;
    EXPECT_TRUE(Played().empty());

    object->SetActive(true);
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_TRUE(source->isPlaying());
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.ActiveVoices(), 0u);

    // With the flag off, enabling the object again must add nothing: the count stays at the one
    // play from before.
    source->playOnAwake = false;
    object->SetActive(true);
    EXPECT_EQ(Played().size(), 1u);
}

TEST_F(AudioSystemTest, MixerAndVolumeChangesReachPlayingSounds) {
    AudioMixer mixer;
    AudioSource* source = MakeSource(AddClip("music", 5.0));
    source->mixer = &mixer;
    source->group = "Music";
    // Played through the system rather than the source, because the voice id it returns is needed
    // to ask for the gain.
    const VoiceId voice = audio.Play(*source);
    ASSERT_NE(voice, 0u);
    EXPECT_FLOAT_EQ(audio.Recording()->GainOf(voice), 1.0f);

    mixer.SetFloat("MusicVolume", -6.0206f);
    // The new level is read after a step, as playing voices take over mixer and volume changes
    // while the world steps.
    world.Step();
    EXPECT_NEAR(audio.Recording()->GainOf(voice), 0.5f, 1e-4f);

    source->volume = 0.5f;
    world.Step();
    // Both factors apply: source volume 0.5 times mixer 0.5 is 0.25.
    EXPECT_NEAR(audio.Recording()->GainOf(voice), 0.25f, 1e-4f);

    mixer.SetFloat("MasterVolume", -80.0f);
    world.Step();
    // By the formula -80 dB would still leave a factor of 0.0001. The exact zero shows that this
    // level counts as silence.
    EXPECT_EQ(audio.Recording()->GainOf(voice), 0.0f);
}

TEST_F(AudioSystemTest, DestroyedSourceStopsItsSounds) {
    AudioSource* source = MakeSource(AddClip("music", 5.0));
    source->loop = true;
    source->Play();
    source->PlayOneShot(source->clip.Get());
    EXPECT_EQ(audio.ActiveVoices(), 2u);
    // No step follows, so both the looping clip and the one-shot must stop during the destruction
    // itself.
    Object::DestroyImmediate(&source->GetSceneObject());
    EXPECT_EQ(audio.ActiveVoices(), 0u);
}

// A sequence has no source to take a mixer from, so its sounds use the one set for sounds played
// by name. The gain is 0.6 * 0.5 = 0.3.
TEST_F(AudioSystemTest, FeedbackSoundStepsPlayThroughTheNamedSoundMixer) {
    AddClip("coin", 0.2);
    AudioMixer mixer;
    mixer.SetFloat("SFXVolume", -6.0206f);
    audio.SetNamedSoundMixer(&mixer);
    FeedbackSequence sequence;
    sequence.steps = {FeedbackSequenceStep::Haptic(4), FeedbackSequenceStep::Sound("coin", 0.6f)};
    EXPECT_EQ(sequence.Play(), 2);
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].clip, "coin");
    EXPECT_FLOAT_EQ(Played()[0].volume, 0.6f);
    EXPECT_NEAR(Played()[0].gain, 0.3f, 1e-4f);
}

// The message names the scene object, which MakeSource calls "Speaker", and the second Play on the
// same source must add no line.
TEST_F(AudioSystemTest, PlayWithoutAClipWarnsOncePerSource) {
    LogCapture log;
    AudioSource* source = MakeSource(nullptr);
    source->Play();
    source->Play();
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"AudioSource on \"Speaker\": Play without a clip"}));
    EXPECT_TRUE(Played().empty());
}

TEST_F(AudioSystemTest, TheGamesClipsLoadFromContent) {
    AssetDatabase::SetRoot(RINGSHOT_ASSETS_DIR);
    LogCapture log;
    for (const char* name : {"ShootSound", "click", "coin", "break", "success", "fail", "buff"}) {
        AudioClip* clip = audio.FindClip(name);
        // A fatal check, because the lines after it dereference the clip. It ends the whole test,
        // not just this pass of the loop.
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_TRUE(clip->IsLoaded()) << name;
        EXPECT_EQ(clip->frequency(), 22050) << name;
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), 1.5f) << name;
        EXPECT_NE(audio.PlayOneShot(name), 0u) << name;
    }
    EXPECT_LT(audio.FindClip("ShootSound")->length(), 0.2f) << "a shot sound must keep up with rapid fire";
    EXPECT_TRUE(log.Lines().empty());
}

// Three ways for a clip to fail, each giving voice id 0 and one error. "broken" is played twice
// but logged once, so four calls leave three errors, in the order of the calls.
TEST_F(AudioSystemTest, UnreadableClipFilesLogAnErrorAndStaySilent) {
    testing::TempFolder content;
    content.Write("Sounds/broken.json", R"({"type": "AudioClip", "fields": {"file": "broken.wav"}})");
    content.Write("Sounds/broken.wav", "RIFF but not really a wave file");
    content.Write("Sounds/escape.json", R"({"type": "AudioClip", "fields": {"file": "../../secret.wav"}})");
    // Neither strange.mp3 nor secret.wav is written to the folder, so these two errors have to
    // come from the file name alone.
    content.Write("Sounds/strange.json", R"({"type": "AudioClip", "fields": {"file": "strange.mp3"}})");
    AssetDatabase::SetRoot(content.str());
    LogCapture log;

    EXPECT_EQ(audio.PlayOneShot("broken"), 0u);
    EXPECT_EQ(audio.PlayOneShot("broken"), 0u);
    EXPECT_EQ(audio.PlayOneShot("escape"), 0u);
    EXPECT_EQ(audio.PlayOneShot("strange"), 0u);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("AudioClip \"broken\": cannot read"), std::string::npos) << errors[0];
    EXPECT_EQ(
        errors[1],
        "AudioClip \"Sounds/escape\": file \"../../secret.wav\" must be a path inside the content folder");
    EXPECT_NE(errors[2].find("unsupported file type (use .wav or .ogg)"), std::string::npos) << errors[2];
    EXPECT_TRUE(Played().empty());
    // Points the shared database away from this test's temporary folder before that folder goes
    // out of scope.
    AssetDatabase::SetRoot(RINGSHOT_ASSETS_DIR);
}

}  // namespace
}  // namespace engine
