#pragma once
// Shows the splash scene's load progress in a filled image.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"

namespace Game::Scripts::UI {

class Splash;

class SplashProgressBar : public engine::Behaviour {
    RS_OBJECT(SplashProgressBar, engine::Behaviour)
public:
    engine::Ref<engine::Image> fill;
    void Start() override;
    void Update() override;

private:
    engine::Ref<Splash> splash_;
};

}  // namespace Game::Scripts::UI
