#pragma once
// Plays a feedback sequence with its haptic steps following the player's haptics switch.

#include "platform/services/FeedbackSequence.h"

namespace ZarvoGame::Managers {

class CueExtensions {
public:
    static void PlayFeedbacksHapticEnabled(engine::FeedbackSequence& feedbacks);
};

}  // namespace ZarvoGame::Managers
