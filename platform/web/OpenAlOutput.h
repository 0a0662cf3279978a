#pragma once
// The web build's audio device: OpenAL, which emscripten plays through the page's Web Audio
// context. One OpenAL source per voice, one buffer per clip revision (pitch is the source's,
// so no resampled copies). Browsers keep a page's audio suspended until the user touches it:
// Resume() is called from the first gestures (platform/web/WebInput) and does nothing once
// the audio runs.

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSettings.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine {

class OpenAlOutput : public AudioOutput {
public:
    /// Buffers kept for clips that are not playing, at most.
    static constexpr std::size_t kMaxIdleBuffers = 64;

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
    OpenAlOutput() = default;
    unsigned BufferFor(const AudioClip& clip);
    void ForgetIdleBuffers();

    void* device_ = nullptr;
    void* context_ = nullptr;
    int maxVoices_ = 32;
    std::map<std::pair<int, std::uint64_t>, unsigned> buffers_;  // (clip, revision) -> buffer
    std::unordered_map<VoiceId, unsigned> sources_;              // playing voices
};

}  // namespace engine
