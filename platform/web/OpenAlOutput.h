#pragma once
// The web build's audio device: OpenAL, which emscripten plays through the page's Web Audio
// context. One OpenAL source per voice, one buffer per clip revision (pitch is the source's,
// so no resampled copies). Browsers keep a page's audio suspended until the user touches it:
// Resume() is called from the first gestures (platform/web/WebInput) and does nothing once
// the audio runs.
//
// Every OpenAL call is a call into JavaScript, so the frames ask little of it: a voice is taken
// to play until its clip's length has passed (emscripten's own scheduler only marks a source
// stopped on its ticks, 25 ms apart), and only then is its state asked for; sources of ended
// voices are kept for the next ones, since making one builds Web Audio nodes.

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSettings.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class OpenAlOutput : public AudioOutput {
public:
    /// Buffers kept for clips that are not playing, at most.
    static constexpr std::size_t kMaxIdleBuffers = 64;
    /// A voice past its clip's length but still playing (audio not yet allowed to run, or the
    /// scheduler's tick still to come) is asked again after this long.
    static constexpr double kRecheckMs = 30.0;

    static std::unique_ptr<OpenAlOutput> Open(const AudioSettings& settings, std::string& error);
    /// Starts the page's audio after a user gesture, if it waits for one.
    static void Resume();
    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    std::string Description() const override;
    bool Start(VoiceId voice, const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    void SetGain(VoiceId voice, float gain) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update() override;

private:
    struct Playing {
        unsigned source = 0;
        unsigned buffer = 0;
        double checkAt = 0.0;  // emscripten_get_now() milliseconds; never for a loop
    };

    OpenAlOutput() = default;
    unsigned BufferFor(const AudioClip& clip);
    void ForgetIdleBuffers();
    /// A source for a new voice: a kept one, or a new one (0 when none can be made).
    unsigned TakeSource();
    /// Stops the voice's source and keeps it for a later voice (or deletes it, past the limit).
    void Release(const Playing& playing);

    void* device_ = nullptr;
    void* context_ = nullptr;
    int maxVoices_ = 32;
    std::map<std::pair<int, std::uint64_t>, unsigned> buffers_;  // (clip, revision) -> buffer
    std::unordered_map<VoiceId, Playing> playing_;
    std::vector<unsigned> spareSources_;
};

}  // namespace engine
