#pragma once
// The "tap to play" panel shown until the level starts.

#include "menus/Panel.h"
#include "menus/PanelListeners.h"

namespace Game::Scripts::UI {

class TutorialPanel : public Panel {
    RS_OBJECT(TutorialPanel, Panel)
public:
    engine::Ref<ITutorialPanel> listener;
};

}  // namespace Game::Scripts::UI
