#pragma once
// Starts a virtual camera from the follow offset the tuning editor saved for it, if any;
// a saved (0, 0, 0) means "nothing saved" and leaves the authored offset.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

#include <glm/vec3.hpp>

#include <optional>

namespace Game::Scripts::UI::Components {

class SavedCameraOffset : public engine::Behaviour {
    RS_OBJECT(SavedCameraOffset, engine::Behaviour)
public:
    void Start() override;
    /// The camera's follow offset as the scene authored it, once Start has run.
    std::optional<glm::vec3> AuthoredOffset() const { return authoredOffset_; }

private:
    std::optional<glm::vec3> authoredOffset_;
};

}  // namespace Game::Scripts::UI::Components
