#pragma once
// The physics layers of the brick shooter and which of them meet. Balls pass through each other
// (hundreds fly at once) and through the stone parts that fall off the bricks.

namespace ZarvoGame::ShooterLayers {

inline constexpr int Ball = 8;
inline constexpr int Debris = 9;
inline constexpr int Brick = 10;

/// Names the layers and sets which pairs collide. Safe to call more than once.
void Configure();

}  // namespace ZarvoGame::ShooterLayers
