#pragma once
// The splash scene's one job: start loading the game scene.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

namespace Game::Scripts::UI {

class Splash : public engine::Behaviour {
    RS_OBJECT(Splash, engine::Behaviour)
public:
    int sceneToLoad = 1;
    void Start() override;
};

}  // namespace Game::Scripts::UI
