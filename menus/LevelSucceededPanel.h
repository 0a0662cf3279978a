#pragma once
// Shown when a level is won: the next button.

#include "menus/Panel.h"
#include "menus/PanelListeners.h"
#include "platform/ui/Text.h"

#include <string>

namespace Game::Scripts::UI {

class LevelSucceededPanel : public Panel {
    RS_OBJECT(LevelSucceededPanel, Panel)
public:
    engine::Ref<ILevelSucceededPanel> listener;
    engine::Ref<engine::Text> levelText;

    void NextButtonTapped();
    /// Kept for the buttons that call it; the caption of this panel does not change.
    void UpdateLevelText(const std::string& levelText_) { (void)levelText_; }
};

}  // namespace Game::Scripts::UI
