#pragma once
// A designer's level recipe: the rings around the turret, how many bricks each holds, which way
// it turns, and a pattern of bricks repeated around it. Read from compact JSON (see
// recipes/README.md); every value is checked, and a bad one is reported with its file and path.

#include <string>
#include <vector>

namespace contentgen {

enum class BrickKind { Plain, Coin, Money, Stone, Buff };

/// One entry of a ring's pattern.
struct BrickRecipe {
    BrickKind kind = BrickKind::Plain;
    /// All the points of the brick (a stone's include its gem's).
    int points = 1;
    /// Money per strike (per coin for a coin stack).
    int dollars = 1;
    /// Stone only: the points of the gem under the stone.
    int gem = 0;
    /// Buff only: the values handed to the buff chooser.
    int income = 2;
    int incomeTime = 10;
    int ballSpeed = 2;
};

struct RingRecipe {
    /// Distance of the bricks' middle from the turret.
    float radius = 0;
    int bricks = 0;
    bool turnsRight = true;
    /// "#RRGGBB".
    std::string color;
    /// Repeated around the ring, brick i taking entry i modulo the pattern's length.
    std::vector<BrickRecipe> pattern;

    const BrickRecipe& Brick(int index) const {
        return pattern[static_cast<std::size_t>(index) % pattern.size()];
    }
};

struct LevelRecipe {
    /// The template's name ("Level 1"): what the level order and the remote order use.
    std::string name;
    std::vector<RingRecipe> rings;
    /// Where the recipe was read from, for messages.
    std::string file;

    int BrickCount() const;
};

/// The limits a recipe is checked against.
namespace recipe_limits {
inline constexpr int kMaxRings = 8;
inline constexpr int kMinBricks = 3;
inline constexpr int kMaxBricks = 64;
/// Shortest arc a brick may take along its ring, units (keeps points labels readable).
inline constexpr float kMinBrickArc = 0.55f;
/// Closest two rings' middles may be (a brick is 0.55 deep, a ball 0.24 across).
inline constexpr float kMinRingGap = 0.7f;
inline constexpr float kMinFirstRadius = 1.5f;
inline constexpr int kMaxCoinPoints = 8;
inline constexpr int kMaxMoneyPoints = 30;
/// Stone points must cover the parts of the largest stone look.
inline constexpr int kMinStonePoints = 5;
inline constexpr int kMaxPoints = 999;
}  // namespace recipe_limits

/// Reads a recipe. `file` names it in error messages. Throws RecipeError.
LevelRecipe ParseLevelRecipe(const std::string& text, const std::string& file);

/// The candy colour of a palette name ("pink"), or the empty string.
std::string PaletteColor(const std::string& name);
/// The colour a ring gets when its recipe names none.
std::string DefaultRingColor(int ringIndex);

}  // namespace contentgen
