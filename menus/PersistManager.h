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
    bool SoundsEnabled() const { return soundsEnabled_; }
    /// Stores the switch and writes it through to storage at once.
    void SetSoundsEnabled(bool enabled);
    bool HapticsEnabled() const { return hapticsEnabled_; }
    void SetHapticsEnabled(bool enabled);

private:
    bool soundsEnabled_ = true;
    bool hapticsEnabled_ = true;
};

}  // namespace ZarvoGame::Managers
