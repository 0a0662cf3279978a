#pragma once
// The output without a device: voices "play" for their clip's length in real time, and every
// start is recorded (the last kMaxRecords) so tests can read what would have been heard.

#include "platform/audio/AudioOutput.h"
#include "platform/audio/PlayedSound.h"

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class NullAudioOutput : public AudioOutput {
public:
    static constexpr std::size_t kMaxRecords = 4096;

    std::string Description() const override { return "no device (sounds are recorded)"; }
    bool Start(VoiceId voice, const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    void SetGain(VoiceId voice, float gain) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update() override;

    /// The sounds started, oldest first.
    std::vector<PlayedSound> Played() const { return {played_.begin(), played_.end()}; }
    /// The names of the clips started, oldest first.
    std::vector<std::string> PlayedNames() const;
    void ClearPlayed() { played_.clear(); }
    /// The current gain of a playing voice (0 when it is not playing).
    float GainOf(VoiceId voice) const;

private:
    struct Voice {
        double endTime;  // real seconds; loops never end
        bool loop;
        float gain;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    std::deque<PlayedSound> played_;
};

}  // namespace engine
