#pragma once
// The level indicator: this level's number, the next one's, and a progress slider.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Game::Scripts::UI {

class LevelProgressBar : public engine::Behaviour {
    RS_OBJECT(LevelProgressBar, engine::Behaviour)
public:
    engine::Ref<engine::Text> currentLevelIndexText;
    engine::Ref<engine::Text> nextLevelIndexText;
    engine::Ref<engine::Slider> slider;

    void UpdateLevelIndex(int displayingLevelIndex);
    /// Shows the progress, kept between 0.06 and 0.94 so the bar never looks empty or full.
    void UpdateProgressBar(float newProgress);
};

}  // namespace Game::Scripts::UI
