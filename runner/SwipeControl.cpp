/*
 * Polls the touches each frame and forwards the first one's movement to the follower, which does
 * its own scaling and clamping.
 */
#include "runner/SwipeControl.h"

#include "platform/core/TypeBuilder.h"
#include "platform/input/Swipe.h"
#include "runner/RunnerLevel.h"
#include "utilities/UniversalInput.h"

namespace Game::Scripts::Play {

RS_DEFINE(SwipeControl, "Game.Scripts.Play") {
    type.Field("relativeFollower", &SwipeControl::relativeFollower);
}

void SwipeControl::Update() {
    RelativeFollower* follower = relativeFollower.Get();
    if (!follower || !RunnerLevel::IsRunning()) return;
    using ZarvoGame::Utilities::UniversalInput;
    // Guards front() below, which needs at least one touch.
    if (UniversalInput::touchCount() <= 0) return;
    const engine::Touch touch = UniversalInput::Touches().front();
    if (touch.phase == engine::TouchPhase::Moved) follower->TranslatePosition(engine::Swipe::Delta(touch));
}

}  // namespace Game::Scripts::Play
