/*
 * Registers the editor's behaviour types by calling StaticType on each one; the calls are made for
 * that effect and their results are dropped.
 */
#include "editor/RegisterTypes.h"

#include "editor/CameraSettings.h"
#include "editor/DebugWindow.h"
#include "editor/EditorButton.h"
#include "editor/EditorGameSettings.h"
#include "editor/EditorHome.h"
#include "editor/EditorInputField.h"
#include "editor/EditorLogin.h"
#include "editor/EditorPanel.h"
#include "editor/EditorProfiler.h"
#include "editor/LevelList.h"
#include "editor/RangeInputField.h"
#include "editor/SavedCameraOffset.h"

namespace ringshot::editor {

// The list is kept by hand: a new behaviour type needs its include above and a line here, or this
// function won't register it. The plain records Offset and Page have no StaticType and describe
// themselves through Describe, so they don't appear.
void RegisterTypes() {
    Game::Scripts::UI::Components::CameraSettings::StaticType();
    Game::Scripts::UI::Editors::DebugWindow::StaticType();
    Game::Scripts::UI::Editors::EditorButton::StaticType();
    Game::Scripts::UI::Editors::EditorGameSettings::StaticType();
    Game::Scripts::UI::Editors::EditorHome::StaticType();
    Game::Scripts::UI::Components::EditorInputField::StaticType();
    Game::Scripts::UI::Editors::EditorLogin::StaticType();
    Game::Scripts::UI::EditorPanel::StaticType();
    Game::Scripts::UI::Editors::EditorProfiler::StaticType();
    Game::Scripts::UI::Editors::LevelList::StaticType();
    Game::Scripts::UI::Components::RangeInputField::StaticType();
    Game::Scripts::UI::Components::SavedCameraOffset::StaticType();
}

}  // namespace ringshot::editor
