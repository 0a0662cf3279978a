/*
 * Gates haptics and the click sound behind the player's switches, which are read at each call. The
 * level and damage handlers all go through GenerateHaptic, so they share one time limit and a
 * pattern can be dropped because of a different one just before it.
 */
#include "menus/FeedbackManager.h"

#include "menus/PersistManager.h"
#include "menus/SoundManager.h"
#include "platform/services/Haptics.h"
#include "platform/time/Time.h"

namespace ZarvoGame::Managers {

RS_DEFINE(FeedbackManager, "ZarvoGame.Managers") {
    RegisterSingletonFields(type);
    type.Field("isRegularVibrateDefault", &FeedbackManager::isRegularVibrateDefault)
        .Method("GenerateHaptic", &FeedbackManager::GenerateHaptic)
        .Method("PlaySound", &FeedbackManager::PlaySound)
        .Method("OnLevelSuccess", &FeedbackManager::OnLevelSuccess)
        .Method("OnLevelFail", &FeedbackManager::OnLevelFail)
        .Method("OnEnemyTakeDamage", &FeedbackManager::OnEnemyTakeDamage)
        .Method("OnEnemyKill", &FeedbackManager::OnEnemyKill)
        .Method("OnPlayerTakeDamage", &FeedbackManager::OnPlayerTakeDamage);
}

void FeedbackManager::GenerateHaptic(HapticType type) {
    if (!PersistManager::Instance()->HapticsEnabled()) return;
    const float now = engine::Time::time();
    // With the 0.1 s delay, a pattern at 2.00 plays, one at 2.05 is dropped and one at 2.12 plays.
    // A dropped call leaves lastHapticTime_ alone, so a steady stream still gets through.
    if (now - lastHapticTime_ < hapticDelay_) return;  // dropped, not queued
    lastHapticTime_ = now;
    engine::HapticOptions options;
    options.fallbackToVibration = isRegularVibrateDefault;
    options.controllerRumble = false;
    engine::Haptics::Play(static_cast<int>(type), options);
}

void FeedbackManager::PlaySound() {
    if (PersistManager::Instance()->SoundsEnabled()) SoundManager::Instance()->PlaySound("click");
}

}  // namespace ZarvoGame::Managers
