#pragma once
// Haptic patterns (behind the haptics switch, at most one per minimum interval of game time)
// and the interface click.

#include "framework/Singleton.h"
#include "menus/HapticType.h"

namespace ZarvoGame::Managers {

class FeedbackManager : public ZarvoGame::Utilities::Singleton<FeedbackManager> {
    RS_OBJECT(FeedbackManager, ZarvoGame::Utilities::Singleton<FeedbackManager>)
public:
    bool isRegularVibrateDefault = true;

    void GenerateHaptic(HapticType type);
    /// The interface click, when sounds are on.
    void PlaySound();

    void OnLevelSuccess() { GenerateHaptic(HapticType::Success); }
    void OnLevelFail() { GenerateHaptic(HapticType::Failure); }
    void OnEnemyTakeDamage() { GenerateHaptic(HapticType::LightImpact); }
    void OnEnemyKill() { GenerateHaptic(HapticType::MediumImpact); }
    void OnPlayerTakeDamage() { GenerateHaptic(HapticType::MediumImpact); }

private:
    float lastHapticTime_ = 0.0f;
    float hapticDelay_ = 0.1f;
};

}  // namespace ZarvoGame::Managers
