#pragma once
// Starts a virtual camera from the follow offset the tuning editor saved for it, if any;
// a saved (0, 0, 0) means "nothing saved" and leaves the authored offset.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

namespace Game::Scripts::UI::Components {

class SavedCameraOffset : public engine::Behaviour {
    RS_OBJECT(SavedCameraOffset, engine::Behaviour)
public:
    void Start() override;
};

}  // namespace Game::Scripts::UI::Components
