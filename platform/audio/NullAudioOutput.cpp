/*
 * Simulates playback against the real-time clock and logs each sound that starts. Start works out
 * a voice's end time, IsPlaying compares it with the clock, and Update drops the voices that have
 * ended. The log is separate from the live voices, so stopping a voice leaves its record in place.
 */
#include "platform/audio/NullAudioOutput.h"

#include "platform/audio/AudioClip.h"
#include "platform/time/Time.h"

namespace engine {

bool NullAudioOutput::Start(VoiceId voice, const VoiceStart& start) {
    if (!start.clip || !start.clip->IsLoaded()) return false;
    const double now = Time::realtimeSinceStartup();
    // A 2 s clip at pitch 2 ends after 1 s. Zero or negative pitch counts as 1 here, while the
    // record keeps the requested value.
    const double pitch = start.pitch > 0.0f ? start.pitch : 1.0;
    voices_[voice] = Voice{now + start.clip->length() / pitch, start.loop, start.gain};

    PlayedSound record;
    record.clip = start.clip->Name();
    record.volume = start.volume;
    record.gain = start.gain;
    record.pitch = start.pitch;
    record.loop = start.loop;
    record.oneShot = start.oneShot;
    record.time = now;
    record.frame = Time::frameCount();
    played_.push_back(std::move(record));
    // One record comes in per call, so dropping one is enough to hold the limit.
    if (played_.size() > kMaxRecords) played_.pop_front();
    return true;
}

void NullAudioOutput::Stop(VoiceId voice) {
    voices_.erase(voice);
}

void NullAudioOutput::StopAll() {
    voices_.clear();
}

void NullAudioOutput::SetGain(VoiceId voice, float gain) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.gain = gain;
}

bool NullAudioOutput::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    return it->second.loop || Time::realtimeSinceStartup() < it->second.endTime;
}

void NullAudioOutput::Update() {
    const double now = Time::realtimeSinceStartup();
    std::erase_if(voices_,
                  [now](const auto& entry) { return !entry.second.loop && now >= entry.second.endTime; });
}

std::vector<std::string> NullAudioOutput::PlayedNames() const {
    std::vector<std::string> names;
    names.reserve(played_.size());
    for (const PlayedSound& sound : played_) names.push_back(sound.clip);
    return names;
}

float NullAudioOutput::GainOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    // An ended voice stays in the map until Update, so finding it does not prove it is playing.
    return it != voices_.end() && IsPlaying(voice) ? it->second.gain : 0.0f;
}

}  // namespace engine
