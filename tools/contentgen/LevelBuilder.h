#pragma once
// Turns a level recipe into a level template: the level and its ring bookkeeping on the root,
// the turret, one turning ring object per recipe ring with its bricks, a floor, and an
// invisible wall outside the last ring that sends missed balls back.

#include "ContentDocument.h"
#include "LevelRecipe.h"

namespace contentgen {

class LevelBuilder {
public:
    /// The level template ("type": "ObjectTemplate") of `recipe`.
    static json Build(const LevelRecipe& recipe);
    /// Radius of the invisible wall around a level whose outermost ring's middle is at `lastRadius`.
    static float BoundaryRadius(float lastRadius);
};

}  // namespace contentgen
