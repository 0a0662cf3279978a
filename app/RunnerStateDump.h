#pragma once
// The runner's field of the --dump-state report: how far the character ran, its health, the
// coins held and the level's state; null outside a runner level. And where the joystick's
// third-person character stands.

namespace ringshot {

void AddRunnerStateSection();

}  // namespace ringshot
