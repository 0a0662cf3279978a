#pragma once
// Writes the level number into the HUD at every level load.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

namespace Game::Scripts::UI {

class UIController : public engine::Behaviour {
    RS_OBJECT(UIController, engine::Behaviour)
public:
    void OnLevelLoad();
    void UpdateLevelIndex(int displayingLevelIndex);
};

}  // namespace Game::Scripts::UI
