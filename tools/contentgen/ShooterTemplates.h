#pragma once
// The templates and channels the brick shooter's levels share: the ball the turret fires, the
// coin of a coin stack, and the three buff channels.

#include "GameContent.h"

namespace contentgen {

/// Asset paths the level templates refer to.
inline const char* const kBallTemplate = "Templates/Ball";
inline const char* const kCoinTemplate = "Templates/Coin";
inline const char* const kBuffChannels[] = {"BuffOneEvent", "BuffTwoEvent", "BuffThreeEvent"};

/// Radius of the ball's collider, units.
inline constexpr float kBallRadius = 0.12f;

void AddShooterTemplates(ContentFiles& files);

}  // namespace contentgen
