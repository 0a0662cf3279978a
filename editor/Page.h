#pragma once
// One page of the editor's home: a label and the page's scene object.

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <string>

namespace engine {
template <typename T>
class RecordFields;
}

namespace Game::Scripts::UI::Editors {

struct Page {
    std::string viewName;
    engine::Ref<engine::SceneObject> view;

    static void Describe(engine::RecordFields<Page>& r);
};

}  // namespace Game::Scripts::UI::Editors
