#pragma once
// The hidden tuning editor's panel: its pages load levels and close it through the listener.

#include "menus/Panel.h"
#include "menus/PanelListeners.h"

namespace Game::Scripts::UI {

class EditorPanel : public Panel {
    RS_OBJECT(EditorPanel, Panel)
public:
    engine::Ref<IEditorPanel> listener;

    void LoadLevelButtonTapped(int levelIdx);
    void CloseButtonTapped();
};

}  // namespace Game::Scripts::UI
