#pragma once
// The player's sound and haptics switches, kept in the preferences store.

#include "framework/Singleton.h"

namespace ZarvoGame::Managers {

class PersistManager : public ZarvoGame::Utilities::Singleton<PersistManager> {
    RS_OBJECT(PersistManager, ZarvoGame::Utilities::Singleton<PersistManager>)
public:
    static constexpr const char* SoundsEnabledKey = "SoundsEnabled";
    static constexpr const char* HapticsEnabledKey = "HapticsEnabled";

    void Start() override;
    bool SoundsEnabled() const { return _soundsEnabled; }
    /// Stores the switch and writes it through to storage at once.
    void SetSoundsEnabled(bool enabled);
    bool HapticsEnabled() const { return _hapticsEnabled; }
    void SetHapticsEnabled(bool enabled);

private:
    bool _soundsEnabled = true;
    bool _hapticsEnabled = true;
};

}  // namespace ZarvoGame::Managers
