#pragma once
// The point the path runner's character trails: horizontal swipes push it sideways within the
// settings' clamp.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

#include <glm/glm.hpp>

namespace Game::Scripts::Play {

class RelativeFollower : public engine::Behaviour {
    RS_OBJECT(RelativeFollower, engine::Behaviour)
public:
    /// When set, swipes do not move it.
    bool ignoreTranslate = false;

    /// Moves the local x by magnitude.x × the swipe sensitivity, clamped, when the raw amount is
    /// beyond the dead zone; magnitude.y is ignored.
    void TranslatePosition(const glm::vec2& magnitude);
};

}  // namespace Game::Scripts::Play
