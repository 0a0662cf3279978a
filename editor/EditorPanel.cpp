#include "editor/EditorPanel.h"

#include "platform/content/TypeBuilder.h"

namespace Game::Scripts::UI {

RS_DEFINE(EditorPanel, "Game.Scripts.UI") {
    type.Method("LoadLevelButtonTapped", &EditorPanel::LoadLevelButtonTapped)
        .Method("CloseButtonTapped", &EditorPanel::CloseButtonTapped);
}

void EditorPanel::LoadLevelButtonTapped(int levelIdx) {
    if (IEditorPanel* l = listener.Get()) l->EditorPanelLoadLevelButtonTapped(*this, levelIdx);
}

void EditorPanel::CloseButtonTapped() {
    if (IEditorPanel* l = listener.Get()) l->EditorPanelCloseButtonTapped(*this);
}

}  // namespace Game::Scripts::UI
