#pragma once
// A rig for a top-down camera: after every frame update it stands where its target stands.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace Game::Scripts::Play::ThirdPerson {

class TopViewFollower : public engine::Behaviour {
    RS_OBJECT(TopViewFollower, engine::Behaviour)
public:
    /// Followed; when empty, the current level's runner character.
    engine::Ref<engine::Transform> target;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace Game::Scripts::Play::ThirdPerson
