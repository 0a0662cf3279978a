#pragma once
// The editor's home page: shows one of its pages at a time (the first each time it opens),
// marks the selected page's tab, and keeps the game paused while shown.

#include "editor/Page.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"

#include <vector>

namespace Game::Scripts::UI::Editors {

class EditorHome : public engine::Behaviour {
    RS_OBJECT(EditorHome, engine::Behaviour)
public:
    std::vector<Page> views;
    engine::Ref<engine::SceneObject> activeView;
    /// The page selector's tabs, same index as `views`; the selected one takes its own colour.
    std::vector<engine::Ref<engine::Image>> tabs;
    engine::Color tabColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color selectedTabColor{1.0f, 1.0f, 1.0f, 1.0f};

    void OnEnable() override;
    void OnDisable() override;
    /// Shows page `index` of `views`; an index outside the list is ignored.
    void OnPageChange(int index);

private:
    void UpdatePage();
};

}  // namespace Game::Scripts::UI::Editors
