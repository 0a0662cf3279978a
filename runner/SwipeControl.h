#pragma once
// The runner's swipe source: while the level runs, the first finger's horizontal drag of each
// frame (in screen widths) pushes the RelativeFollower.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "runner/RelativeFollower.h"

namespace Game::Scripts::Play {

class SwipeControl : public engine::Behaviour {
    RS_OBJECT(SwipeControl, engine::Behaviour)
public:
    engine::Ref<RelativeFollower> relativeFollower;

    void Update() override;
};

}  // namespace Game::Scripts::Play
