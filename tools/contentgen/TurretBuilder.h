#pragma once
// The turret in the middle of a level: a chunky body that punches on every tap, a spinning dome,
// shooters behind hatches around it (opened one by one by the upgrade) and their muzzle flashes.

#include "ContentDocument.h"

namespace contentgen {

class TurretBuilder {
public:
    /// Shooters around the turret, in opening order.
    static constexpr int kShooterCount = 6;
    /// How far from the middle the bricks may start.
    static constexpr float kRadius = 1.0f;

    explicit TurretBuilder(ContentDocument& doc) : doc_(doc) {}

    /// Builds the turret under `levelRoot`; balls are parented to `ballParent`. Returns the
    /// PlayerController's id (its ring lists are left for the level to fill).
    Id Build(Id levelRoot, Id ballParent);

private:
    void AddShooter(Id body, int index, json& shooters, json& hatches, json& flashes);

    ContentDocument& doc_;
};

}  // namespace contentgen
