#pragma once
// The templates and channels the brick shooter's levels share: the ball the turret fires, the
// coin of a coin stack, and the three buff channels.

#include "ContentDocument.h"
#include "GameContent.h"

namespace contentgen {

/// Asset paths the level templates refer to.
inline const char* const kBallTemplate = "Templates/Ball";
inline const char* const kCoinTemplate = "Templates/Coin";
inline const char* const kBuffChannels[] = {"BuffOneEvent", "BuffTwoEvent", "BuffThreeEvent"};

/// Radius of the ball's collider, units.
inline constexpr float kBallRadius = 0.12f;

void AddShooterTemplates(ContentFiles& files);

/// The turret's balls, kept across levels (and made while the splash shows).
inline void AddBallPool(ContentDocument& doc) {
    const Id pool = doc.Object("BallPool");
    doc.Component(
        pool, "BallPool",
        {{"ballTemplate", ContentDocument::Asset(kBallTemplate)}, {"size", 500}, {"ballsPerFrame", 50}});
}

}  // namespace contentgen
