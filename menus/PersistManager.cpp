/*
 * Keeps the two switches in memory for quick reading and stores each change as 1 or 0 in the
 * preferences. Start must run before the getters reflect stored values; until then both read as
 * on.
 */
#include "menus/PersistManager.h"

#include "platform/storage/Preferences.h"

namespace ZarvoGame::Managers {

using engine::Preferences;

RS_DEFINE(PersistManager, "ZarvoGame.Managers") {
    RegisterSingletonFields(type);
    type.Method("SetSoundsEnabled", &PersistManager::SetSoundsEnabled)
        .Method("SetHapticsEnabled", &PersistManager::SetHapticsEnabled);
}

void PersistManager::Start() {
    // A missing key counts as 1, so a new player starts with sound on.
    soundsEnabled_ = Preferences::GetInt(SoundsEnabledKey, 1) != 0;
    hapticsEnabled_ = Preferences::GetInt(HapticsEnabledKey, 1) != 0;
}

void PersistManager::SetSoundsEnabled(bool enabled) {
    soundsEnabled_ = enabled;
    Preferences::SetInt(SoundsEnabledKey, enabled ? 1 : 0);
    Preferences::Save();
}

void PersistManager::SetHapticsEnabled(bool enabled) {
    hapticsEnabled_ = enabled;
    Preferences::SetInt(HapticsEnabledKey, enabled ? 1 : 0);
    Preferences::Save();
}

}  // namespace ZarvoGame::Managers
