/*
 * Registers the clip, mixer and source types by calling StaticType on each and discarding the
 * result.
 */
#include "platform/audio/RegisterTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace engine::audio {

void RegisterTypes() {
    AudioClip::StaticType();
    AudioMixer::StaticType();
    AudioSource::StaticType();
}

}  // namespace engine::audio
