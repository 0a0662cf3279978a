#pragma once
// One axis entry of the camera page: its label, the text showing its value, and the value.

#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <string>

namespace engine {
template <typename T>
class RecordFields;
}

namespace Game::Scripts::UI::Components {

struct Offset {
    std::string offsetName;
    engine::Ref<engine::Text> text;
    float offset = 0.0f;

    static void Describe(engine::RecordFields<Offset>& r);
};

}  // namespace Game::Scripts::UI::Components
