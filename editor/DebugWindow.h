#pragma once
// The editor page that opens the in-game log console's window.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

namespace Game::Scripts::UI::Editors {

class DebugWindow : public engine::Behaviour {
    RS_OBJECT(DebugWindow, engine::Behaviour)
public:
    void OnEnable() override;
};

}  // namespace Game::Scripts::UI::Editors
