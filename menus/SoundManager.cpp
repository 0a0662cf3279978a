/*
 * Looks a clip up by name and plays it once through the audio source on the same object, unless
 * the player has switched sounds off.
 */
#include "menus/SoundManager.h"

#include "menus/PersistManager.h"

namespace ZarvoGame::Managers {

RS_DEFINE(SoundManager, "ZarvoGame.Managers") {
    RegisterSingletonFields(type);
    type.Field("sounds", &SoundManager::sounds).Method("PlaySound", &SoundManager::PlaySound);
}

void SoundManager::Start() {
    audioSource_ = GetComponent<engine::AudioSource>();
}

void SoundManager::PlaySound(const std::string& soundName) {
    if (!PersistManager::Instance()->SoundsEnabled()) return;
    engine::AudioSource* source = audioSource_.Get();
    if (!source)
        source = GetComponent<engine::AudioSource>();  // a manager made by Instance has none before Start
    for (const SoundItem& item : sounds) {
        // The first match ends the search, even if its clip is unset, so a later duplicate name is
        // never reached.
        if (item.name != soundName) continue;
        if (source && item.source) source->PlayOneShot(item.source.Get());
        return;
    }
}

}  // namespace ZarvoGame::Managers
