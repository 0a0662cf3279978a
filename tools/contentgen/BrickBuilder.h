#pragma once
// One brick of a ring, of any of the five kinds: its object (WallController, collider on the
// brick layer, look and points label) and, beside it on the ring, its hit effect and its
// rising money text.

#include "ContentDocument.h"
#include "LevelRecipe.h"

#include <string>

namespace contentgen {

/// Where a brick goes on its ring.
struct BrickPlace {
    Id ring = 0;
    std::string name;
    float radius = 0;
    float angleDegrees = 0;
    float spanDegrees = 0;
    std::string color;
};

class BrickBuilder {
public:
    /// Radial depth and height of a brick, units.
    static constexpr float kDepth = 0.5f;
    static constexpr float kHeight = 0.45f;
    /// Gap between neighbouring bricks along the ring, units (narrower than a ball).
    static constexpr float kGap = 0.08f;

    explicit BrickBuilder(ContentDocument& doc) : doc_(doc) {}

    /// Builds the brick and returns its WallController's id.
    Id Build(const BrickRecipe& recipe, const BrickPlace& place);
    /// The ids of the buff blocks' pulse animators built so far.
    const json& pulseAnimators() const { return pulses_; }

private:
    void BuildPlain(Id brick, const BrickPlace& place, Id wall);
    void BuildCoin(Id brick, const BrickRecipe& recipe, const BrickPlace& place, Id wall);
    void BuildMoney(Id brick, const BrickRecipe& recipe, const BrickPlace& place, Id wall);
    void BuildStone(Id brick, const BrickRecipe& recipe, const BrickPlace& place, Id wall);
    void BuildBuff(Id brick, const BrickRecipe& recipe, const BrickPlace& place, Id wall);
    /// The brick's two looks of broken-off stone parts, each a list of small bodies.
    json StoneLooks(Id stone, float width);
    Id Label(Id parent, const std::string& name, float y, const std::string& text);
    /// A low plate under a stack (coins, money, rock) in the ring's colour.
    void Plate(Id brick, const BrickPlace& place, const std::string& color);
    static float Width(const BrickPlace& place);

    ContentDocument& doc_;
    json pulses_ = json::array();
    /// The highest points label of the brick being built (where its money text starts above).
    float labelTop_ = 0.0f;
};

}  // namespace contentgen
