/*
 * Sets the haptic steps anew before each play, so a switch changed since the last play takes
 * effect.
 */
#include "menus/CueExtensions.h"

#include "menus/PersistManager.h"

namespace ZarvoGame::Managers {

void CueExtensions::PlayFeedbacksHapticEnabled(engine::FeedbackSequence& feedbacks) {
    feedbacks.SetStepsActive(engine::FeedbackStepKind::Haptic, PersistManager::Instance()->HapticsEnabled());
    feedbacks.Play();
}

}  // namespace ZarvoGame::Managers
