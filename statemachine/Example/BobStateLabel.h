#pragma once
// Shows Bob's current state above him, coloured by state, for the demo scene.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/TextLabel.h"
#include "statemachine/Example/BobScript.h"

namespace ZarvoGame::FiniteStateMachineSystem::Example {

class BobStateLabel : public engine::Behaviour {
    RS_OBJECT(BobStateLabel, engine::Behaviour)
public:
    engine::Ref<BobScript> bob;
    engine::Ref<engine::TextLabel> label;
    engine::Ref<engine::MeshRenderer> body;

    void LateUpdate() override;
};

}  // namespace ZarvoGame::FiniteStateMachineSystem::Example
