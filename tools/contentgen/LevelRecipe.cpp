/*
 * Turns recipe text into a LevelRecipe, or throws a RecipeError at the first bad value.
 * ParseLevelRecipe parses the JSON and hands each ring to ParseRing, which hands each pattern
 * entry to ParseBrick; all of them read values through one Reader, which holds the file name,
 * while the JSON path is passed down and extended at each level. Defaults travel the same way: the
 * level's dollars go down to the bricks, and each ring's radius sets the default for the next.
 * Rules that join several values run after those values have been read.
 */
#include "LevelRecipe.h"

#include "RecipeError.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <sstream>

namespace contentgen {
namespace {

using json = nlohmann::ordered_json;
namespace limits = recipe_limits;

// Both defaults lie within the recipe limits. Eight rings that name no radius have their middles
// at 1.6, 2.4 and so on up to 7.2.
constexpr float kDefaultFirstRadius = 1.6f;
constexpr float kDefaultRingSpacing = 0.8f;

// Pairs the word used in a recipe with its enum value. A new kind needs a row in the table below
// and a mention in ParseKind's message, which lists the words by hand.
struct Kind {
    const char* name;
    BrickKind kind;
};
constexpr Kind kKinds[] = {{"plain", BrickKind::Plain},
                           {"coin", BrickKind::Coin},
                           {"money", BrickKind::Money},
                           {"stone", BrickKind::Stone},
                           {"buff", BrickKind::Buff}};

// DefaultRingColor picks rows by position, so moving or inserting one recolours existing recipes
// that name no colour.
struct NamedColor {
    const char* name;
    const char* hex;
};
// Bright candy colours, in the order rings take them when a recipe names none.
constexpr NamedColor kPalette[] = {{"pink", "#FF5C8A"},   {"orange", "#FF9F1C"}, {"mint", "#2EC4B6"},
                                   {"violet", "#9B5DE5"}, {"yellow", "#FFC83D"}, {"sky", "#3FA8F5"},
                                   {"coral", "#FF6F59"},  {"lime", "#8AC926"}};

/// Walks a parsed recipe, keeping the JSON path of the value being read for error messages.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Being noreturn lets callers go on as if the check had passed, and lets ParseKind end without
    // a return value.
    [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
        throw RecipeError(file_, path, message);
    }

    // Unknown keys are errors, so a misspelt optional key is reported instead of quietly leaving
    // its default in place. The message lists the allowed keys, and the path ends in the offending
    // one.
    void RequireObject(const json& j, const std::string& path,
                       std::initializer_list<const char*> allowed) const {
        if (!j.is_object()) Fail(path, "expected an object, found " + Kind(j));
        for (const auto& [key, value] : j.items()) {
            bool known = false;
            for (const char* name : allowed) known = known || key == name;
            if (!known) {
                std::string list;
                for (const char* name : allowed) list += (list.empty() ? "" : ", ") + std::string(name);
                Fail(path + "/" + key, "unknown key \"" + key + "\" (expected one of " + list + ")");
            }
        }
    }

    // A number written as 3.0 is refused, since the JSON library stores it as floating point.
    int Int(const json& j, const std::string& path, int min, int max) const {
        if (!j.is_number_integer()) Fail(path, "expected a whole number, found " + Kind(j));
        // The range is checked before narrowing; otherwise 4294967297 could turn into 1 as an int
        // and pass.
        const long long value = j.get<long long>();
        if (value < min || value > max)
            Fail(path, std::to_string(value) + " is out of range " + std::to_string(min) + ".." +
                           std::to_string(max));
        return static_cast<int>(value);
    }

    float Number(const json& j, const std::string& path, float min, float max) const {
        if (!j.is_number()) Fail(path, "expected a number, found " + Kind(j));
        const double value = j.get<double>();
        // The test is written as "not inside", so a NaN would fail too. The limits are floats
        // widened to double: 0.7f is slightly below 0.7, so a recipe value of exactly 0.7 passes a
        // minimum of 0.7f.
        if (!(value >= min && value <= max)) {
            std::ostringstream range;
            range << value << " is out of range " << min << ".." << max;
            Fail(path, range.str());
        }
        return static_cast<float>(value);
    }

    std::string String(const json& j, const std::string& path) const {
        if (!j.is_string()) Fail(path, "expected a text, found " + Kind(j));
        return j.get<std::string>();
    }

    // Describes the value that was found, for the "found ..." half of a message. Numbers and texts
    // are quoted as JSON, while lists and objects are only named, which keeps messages short.
    static std::string Kind(const json& j) {
        if (j.is_null()) return "null";
        if (j.is_boolean()) return "a true/false value";
        if (j.is_number()) return "the number " + j.dump();
        if (j.is_string()) return "the text " + j.dump();
        if (j.is_array()) return "a list";
        return "an object";
    }

private:
    std::string file_;
};

// Matches the word exactly, including its case, so "Plain" is unknown.
BrickKind ParseKind(const Reader& r, const std::string& name, const std::string& path) {
    for (const Kind& k : kKinds)
        if (name == k.name) return k.kind;
    r.Fail(path, "unknown brick kind \"" + name + "\" (expected plain, coin, money, stone or buff)");
}

/// The checks that depend on the kind, after every value is read.
void CheckBrick(const Reader& r, const BrickRecipe& brick, const std::string& path) {
    const std::string points = path + "/points";
    switch (brick.kind) {
        case BrickKind::Coin:
            if (brick.points > limits::kMaxCoinPoints)
                r.Fail(points,
                       "a coin stack holds at most " + std::to_string(limits::kMaxCoinPoints) + " coins");
            break;
        case BrickKind::Money:
            if (brick.points > limits::kMaxMoneyPoints)
                r.Fail(points,
                       "a money block holds at most " + std::to_string(limits::kMaxMoneyPoints) + " points");
            break;
        case BrickKind::Stone:
            // This check is needed although the gem was already read, because the object form
            // accepts 0 as a number.
            if (brick.gem < 1) r.Fail(path + "/gem", "a stone needs a gem of at least 1 point");
            // Points include the gem's, so the gem is taken off first. "stone 6" gets a gem of 1
            // and leaves 5, which passes; "stone 5" leaves 4 and is refused. A gem larger than the
            // points gives a negative rest and is refused too.
            if (brick.points - brick.gem < limits::kMinStonePoints)
                r.Fail(points, "a stone needs at least " + std::to_string(limits::kMinStonePoints) +
                                   " points above its gem's (it breaks off in up to 5 parts)");
            break;
        case BrickKind::Plain:
        case BrickKind::Buff:
            break;
    }
}

// Accepts a short text or an object with keys. The level's dollars are set first, so that an
// object's own "dollars" can replace them.
BrickRecipe ParseBrick(const Reader& r, const json& j, const std::string& path, int defaultDollars) {
    BrickRecipe brick;
    brick.dollars = defaultDollars;
    if (j.is_string()) {
        // Short form: "kind points".
        std::istringstream words(j.get<std::string>());
        std::string kind, points, extra;
        words >> kind >> points;
        // Reading a third word must fail, so "plain 3 4" is refused, as is "plain" alone.
        if (kind.empty() || points.empty() || (words >> extra))
            r.Fail(path, "expected \"<kind> <points>\" such as \"plain 3\", found " + j.dump());
        brick.kind = ParseKind(r, kind, path);
        std::size_t used = 0;
        int value = 0;
        try {
            // stoi stops at the first character that is no digit and reports how many it used. For
            // "3x" it uses 1 of 2 characters, so the comparison below refuses it.
            value = std::stoi(points, &used);
        } catch (const std::exception&) {
            // Thrown for text without a leading number or for one too large for an int. The points
            // text is not empty here, so 0 can never equal its length.
            used = 0;
        }
        if (used != points.size()) r.Fail(path, "the points \"" + points + "\" are not a whole number");
        // Wrapping the value as JSON reuses Int's range check and its message.
        brick.points = r.Int(json(value), path, 1, limits::kMaxPoints);
        // A quarter of the points, rounded down but at least 1: 8 points give a gem of 2, and 6
        // give 1.
        if (brick.kind == BrickKind::Stone) brick.gem = std::max(1, brick.points / 4);
        CheckBrick(r, brick, path);
        return brick;
    }
    r.RequireObject(j, path, {"kind", "points", "dollars", "gem", "income", "time", "speed"});
    if (!j.contains("kind")) r.Fail(path, "missing \"kind\"");
    if (!j.contains("points")) r.Fail(path, "missing \"points\"");
    brick.kind = ParseKind(r, r.String(j["kind"], path + "/kind"), path + "/kind");
    brick.points = r.Int(j["points"], path + "/points", 1, limits::kMaxPoints);
    if (j.contains("dollars")) brick.dollars = r.Int(j["dollars"], path + "/dollars", 0, limits::kMaxPoints);
    const bool stone = brick.kind == BrickKind::Stone, buff = brick.kind == BrickKind::Buff;
    // RequireObject allows these keys for every brick because the kind is not known at that point.
    // Here a key that does not fit the kind is refused, so a designer does not set a value that
    // has no effect.
    for (const char* key : {"gem", "income", "time", "speed"}) {
        const bool forStone = std::string(key) == "gem";
        if (j.contains(key) && (forStone ? !stone : !buff))
            r.Fail(path + "/" + key,
                   "\"" + std::string(key) + "\" is for " + (forStone ? "stone" : "buff") + " bricks only");
    }
    if (stone)
        brick.gem = j.contains("gem") ? r.Int(j["gem"], path + "/gem", 0, limits::kMaxPoints)
                                      : std::max(1, brick.points / 4);
    if (buff) {
        // The income buff divides by its factor when it ends, so the factor is at least 1.
        if (j.contains("income")) brick.income = r.Int(j["income"], path + "/income", 1, 10);
        if (j.contains("time")) brick.incomeTime = r.Int(j["time"], path + "/time", 1, 120);
        if (j.contains("speed")) brick.ballSpeed = r.Int(j["speed"], path + "/speed", 0, 20);
        brick.dollars = 0;  // a buff block pays nothing
    }
    CheckBrick(r, brick, path);
    return brick;
}

// The index supplies the default turn and colour, and the default radius comes from the ring
// before. The caller checks the distance between rings, since only it knows the neighbour.
RingRecipe ParseRing(const Reader& r, const json& j, const std::string& path, int index, float defaultRadius,
                     int defaultDollars) {
    r.RequireObject(j, path, {"bricks", "radius", "turn", "color", "pattern"});
    RingRecipe ring;
    if (!j.contains("bricks")) r.Fail(path, "missing \"bricks\"");
    // The key must be known to exist before j["pattern"] is read, because operator[] on a const
    // JSON object does not handle a missing key.
    if (!j.contains("pattern")) r.Fail(path, "missing \"pattern\"");
    ring.bricks = r.Int(j["bricks"], path + "/bricks", limits::kMinBricks, limits::kMaxBricks);
    ring.radius = j.contains("radius")
                      ? r.Number(j["radius"], path + "/radius", limits::kMinFirstRadius, 30.0f)
                      : defaultRadius;
    // The arc shrinks as bricks are added. At radius 1.6 the circle is about 10.05 long, so 18
    // bricks get 0.558 each and pass, while 19 get 0.529 and fail. The message then divides the
    // circle by the minimum arc and rounds down, which gives 18.
    const float arc = 2.0f * std::numbers::pi_v<float> * ring.radius / static_cast<float>(ring.bricks);
    if (arc < limits::kMinBrickArc) {
        std::ostringstream most;
        most << "too many bricks for radius " << ring.radius << ": at most "
             << static_cast<int>(2.0f * std::numbers::pi_v<float> * ring.radius / limits::kMinBrickArc);
        r.Fail(path + "/bricks", most.str());
    }
    // Without a "turn" key neighbouring rings turn opposite ways, starting with right for the
    // innermost.
    ring.turnsRight = index % 2 == 0;
    if (j.contains("turn")) {
        const std::string turn = r.String(j["turn"], path + "/turn");
        if (turn != "right" && turn != "left")
            r.Fail(path + "/turn", "expected \"right\" or \"left\", found \"" + turn + "\"");
        ring.turnsRight = turn == "right";
    }
    ring.color = DefaultRingColor(index);
    if (j.contains("color")) {
        const std::string color = r.String(j["color"], path + "/color");
        // The palette is tried first and returns an empty string for an unknown name. Only then is
        // the text accepted as it stands, if it is '#' followed by six hex digits.
        ring.color = PaletteColor(color);
        const bool hex = color.size() == 7 && color[0] == '#' &&
                         color.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (ring.color.empty() && hex) ring.color = color;
        if (ring.color.empty()) {
            std::string names;
            for (const NamedColor& c : kPalette) names += (names.empty() ? "" : ", ") + std::string(c.name);
            r.Fail(path + "/color",
                   "unknown colour \"" + color + "\" (expected #RRGGBB or one of " + names + ")");
        }
    }
    const json& pattern = j["pattern"];
    // An empty pattern has to be refused, as RingRecipe::Brick takes the index modulo the
    // pattern's size.
    if (!pattern.is_array() || pattern.empty())
        r.Fail(path + "/pattern", "expected a list of at least one brick");
    // All entries are checked, including those beyond the ring's brick count that a long pattern
    // never reaches.
    for (std::size_t i = 0; i < pattern.size(); ++i)
        ring.pattern.push_back(
            ParseBrick(r, pattern[i], path + "/pattern/" + std::to_string(i), defaultDollars));
    return ring;
}

}  // namespace

// Counts the bricks placed around the rings, not the pattern entries.
int LevelRecipe::BrickCount() const {
    int count = 0;
    for (const RingRecipe& ring : rings) count += ring.bricks;
    return count;
}

std::string PaletteColor(const std::string& name) {
    for (const NamedColor& c : kPalette)
        if (name == c.name) return c.hex;
    return "";
}

std::string DefaultRingColor(int ringIndex) {
    constexpr int count = static_cast<int>(std::size(kPalette));
    // Wraps round in both directions: index 9 gives entry 1, orange, and index -1 gives entry 7,
    // lime. A single % would leave -1 negative and read outside the table.
    return kPalette[((ringIndex % count) + count) % count].hex;
}

LevelRecipe ParseLevelRecipe(const std::string& text, const std::string& file) {
    const Reader r(file);
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& error) {
        // The parser's message carries the line and column.
        std::string message = error.what();
        // The library puts a tag in square brackets before its message. The tag spells
        // "parse_error" with an underscore, so the search finds the readable part after it.
        if (const auto at = message.find("parse error"); at != std::string::npos)
            message = message.substr(at);
        r.Fail("", "not valid JSON: " + message);
    }
    r.RequireObject(j, "", {"name", "firstRadius", "ringSpacing", "dollars", "rings"});
    LevelRecipe level;
    level.file = file;
    if (!j.contains("name")) r.Fail("", "missing \"name\"");
    level.name = r.String(j["name"], "/name");
    if (level.name.empty() || level.name.find('/') != std::string::npos)
        r.Fail("/name", "a level name is a non-empty text without '/'");
    const float firstRadius = j.contains("firstRadius")
                                  ? r.Number(j["firstRadius"], "/firstRadius", limits::kMinFirstRadius, 30.0f)
                                  : kDefaultFirstRadius;
    const float spacing = j.contains("ringSpacing")
                              ? r.Number(j["ringSpacing"], "/ringSpacing", limits::kMinRingGap, 5.0f)
                              : kDefaultRingSpacing;
    // The level's value is only a default, used by bricks that set no dollars of their own.
    const int dollars = j.contains("dollars") ? r.Int(j["dollars"], "/dollars", 0, limits::kMaxPoints) : 1;
    if (!j.contains("rings")) r.Fail("", "missing \"rings\"");
    const json& rings = j["rings"];
    if (!rings.is_array() || rings.empty()) r.Fail("/rings", "expected a list of at least one ring");
    if (rings.size() > static_cast<std::size_t>(limits::kMaxRings))
        r.Fail("/rings", "at most " + std::to_string(limits::kMaxRings) + " rings fit the camera");
    float radius = firstRadius;
    for (std::size_t i = 0; i < rings.size(); ++i) {
        const std::string path = "/rings/" + std::to_string(i);
        RingRecipe ring = ParseRing(r, rings[i], path, static_cast<int>(i), radius, dollars);
        // Rings must go outwards, each at least 0.7 beyond the last: after 1.6 the next may be at
        // 2.3. The small tolerance stops float rounding from refusing a ring placed exactly at the
        // minimum. LevelBuilder relies on this order when it takes the last ring as the outermost.
        if (i > 0 && ring.radius < level.rings.back().radius + limits::kMinRingGap - 1e-4f) {
            std::ostringstream message;
            message << "radius " << ring.radius << " overlaps the ring inside it (at least "
                    << level.rings.back().radius + limits::kMinRingGap << ")";
            r.Fail(path + "/radius", message.str());
        }
        // Counts from the radius the ring really got, so a radius given in the recipe shifts the
        // rings after it: with the default spacing, a ring at 3.0 puts the next at 3.8.
        radius = ring.radius + spacing;
        level.rings.push_back(std::move(ring));
    }
    return level;
}

}  // namespace contentgen
