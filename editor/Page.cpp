/*
 * Names a page's label and scene object for the engine's record description.
 */
#include "editor/Page.h"

#include "platform/core/TypeBuilder.h"

namespace Game::Scripts::UI::Editors {

void Page::Describe(engine::RecordFields<Page>& r) {
    r.Field("viewName", &Page::viewName).Field("view", &Page::view);
}

}  // namespace Game::Scripts::UI::Editors
