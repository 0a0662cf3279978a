#pragma once
// Base of every panel: shown by activating its scene object, hidden by deactivating it.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

#include <vector>

namespace Game::Scripts::UI {

class Panel : public engine::Behaviour {
    RS_OBJECT(Panel, engine::Behaviour)
public:
    engine::Ref<Panel> parent;
    std::vector<engine::Ref<Panel>> children;

    /// Finds the panels of the direct parent and children; subclasses call it first.
    void Start() override;
    virtual void Display();
    virtual void Hide();
    bool IsDisplayed() const;
};

}  // namespace Game::Scripts::UI
