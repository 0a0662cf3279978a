#pragma once
// The tuning editor's panel content: login keypad, home page and its editor pages.

#include "ContentDocument.h"
#include "UiBuilder.h"

namespace contentgen {

/// Fills the editor panel object `root` (whose EditorPanel component is `panel`) with its pages.
/// `virtualCamera` is the one the camera page edits.
void AddEditorPages(ContentDocument& doc, UiBuilder& ui, Id root, Id panel, Id virtualCamera);

}  // namespace contentgen
