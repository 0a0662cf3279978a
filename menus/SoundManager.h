#pragma once
// Plays named clips once through the audio source beside it.

#include "framework/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldCodec.h"

#include <string>
#include <vector>

namespace ZarvoGame::Managers {

struct SoundItem {
    std::string name;
    engine::Ref<engine::AudioClip> source;
    static void Describe(engine::RecordFields<SoundItem>& r) {
        r.Field("name", &SoundItem::name).Field("source", &SoundItem::source);
    }
};

class SoundManager : public ZarvoGame::Utilities::Singleton<SoundManager> {
    RS_OBJECT(SoundManager, ZarvoGame::Utilities::Singleton<SoundManager>)
public:
    std::vector<SoundItem> sounds;

    void Start() override;
    /// Plays the first clip named `soundName` once, when sounds are on; an unknown name plays nothing.
    void PlaySound(const std::string& soundName);

private:
    engine::Ref<engine::AudioSource> audioSource_;
};

}  // namespace ZarvoGame::Managers
