#pragma once
// The win rule of the simple practice levels: once the level has started, the given number of
// taps on the field wins it.

#include "platform/content/TypeRegistry.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TextLabel.h"

namespace Game::Scripts::LevelManagement {

class TapsToWin : public engine::Behaviour {
    RS_OBJECT(TapsToWin, engine::Behaviour)
public:
    int tapsNeeded = 3;
    engine::Ref<engine::TextLabel> caption;

    void Start() override;
    void Update() override;
    int tapsLeft() const { return tapsNeeded - taps_; }

private:
    void ShowCaption();
    int taps_ = 0;
};

}  // namespace Game::Scripts::LevelManagement
