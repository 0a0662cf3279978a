#pragma once
// Shown when a level fails: a caption and the try-again button.

#include "menus/Panel.h"
#include "menus/PanelListeners.h"
#include "platform/ui/Text.h"

#include <string>

namespace Game::Scripts::UI {

class LevelFailedPanel : public Panel {
    RS_OBJECT(LevelFailedPanel, Panel)
public:
    engine::Ref<ILevelFailedPanel> listener;
    engine::Ref<engine::Text> levelText;

    void TryAgainButtonTapped();
    void UpdateLevelText(const std::string& levelText_);
};

}  // namespace Game::Scripts::UI
