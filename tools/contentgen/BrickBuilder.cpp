/*
 * Writes the bricks of a ring into a content document: objects, components, and the fields of a
 * WallController that link them. Build places the brick, creates the controller, lets the builder
 * for its kind add the look and the points labels, and then adds a hit effect and a money text
 * beside it. The kind builders record their highest label in labelTop_, and the money text is
 * placed from it, so it has to come after them. Animators of buff bricks are also gathered in
 * pulses_.
 */
#include "BrickBuilder.h"

#include "SceneLook.h"
#include "ShooterTemplates.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace contentgen {
namespace {

using C = ContentDocument;

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
// The collider is taller than the look so the balls' plane (y 0) always meets it.
constexpr float kColliderHeight = 0.6f;
// Stacks (coins, money, rock) stand on a low plate whose top is here.
constexpr float kPlateTop = -0.1f;
// With its top at -0.1, the plate is centred at -0.17 and reaches down to -0.24.
constexpr float kPlateHeight = 0.14f;
// Goes into the controller's field and also into the label height in BuildCoin, so the label keeps
// its distance from the stack when this changes.
constexpr float kCoinSpacing = 0.124f;
// A money block's mesh is this tall per remaining point (its scale y is the points, at least 5).
constexpr float kBillHeight = 0.03f;
constexpr float kMinBillScale = 5.0f;
// The money text starts clear above the brick's points (never over them), rises fast and fades.
constexpr float kMoneyAboveLabel = 0.42f;
constexpr float kMoneyRise = 0.5f;
constexpr float kMoneyTime = 0.45f;
constexpr float kMoneySize = 0.27f;
// A buff block's star floats this far above the block, this big (world units).
constexpr float kBuffIconLift = 0.13f;
constexpr float kBuffIconSize = 0.34f;
// A label floats this far above the top of what it counts.
constexpr float kLabelLift = 0.28f;

// Component order is x, y, z; Build reads indices 0 and 2 back to place the effects beside the
// brick.
json Vec(float x, float y, float z) {
    return json::array({x, y, z});
}

// Nothing is emitted until the effect is played: it does not start by itself, and its rate over
// time is zero, which leaves one burst of 12. A cap of 40 leaves room for three bursts alive at
// once when strikes come quickly.
json HitEffect(const std::string& color) {
    return json{{"duration", 0.2},
                {"looping", false},
                {"startLifetime", 0.45},
                {"startSpeed", 2.6},
                {"startSize", 0.15},
                {"startColor", color},
                {"gravityModifier", 0.6},
                {"playOnAwake", false},
                {"rateOverTime", 0.0},
                {"bursts", json::array({{{"time", 0.0}, {"count", 12}}})},
                {"shape", "Sphere"},
                {"shapeRadius", 0.15},
                {"maxParticles", 40},
                {"sizeOverLifetime", true},
                {"sizeOverLifetimeStart", 1.0},
                {"sizeOverLifetimeEnd", 0.0}};
}

// For a plain brick the result points into ringColor, so it is valid only while that string lives
// and is unchanged. Build passes the place's colour and uses the result within the same statement.
const char* EffectColor(BrickKind kind, const std::string& ringColor) {
    switch (kind) {
        case BrickKind::Coin:
            return look::kGold;
        case BrickKind::Money:
            return look::kMoneyGreen;
        case BrickKind::Stone:
            return look::kRockLight;
        case BrickKind::Buff:
            return "#C9A2FF";
        case BrickKind::Plain:
            break;
    }
    return ringColor.c_str();
}

}  // namespace

// The straight chord across the brick's arc, not the length along it, which suits a flat box.
// Radius 2 and a span of 30 degrees give 2 * 2 * sin 15° = 1.035.
float BrickBuilder::Width(const BrickPlace& place) {
    return 2.0f * place.radius * std::sin(place.spanDegrees * 0.5f * kDegrees);
}

// Returns the id of the text component, not of the object that holds it, because the controller's
// fields refer to the component. Labels meant to push the money text higher must be made through
// here, since this is what raises labelTop_.
Id BrickBuilder::Label(Id parent, const std::string& name, float y, const std::string& text) {
    labelTop_ = std::max(labelTop_, y);
    const Id label = doc_.Object(name, parent);
    doc_.Set(label, "position", Vec(0, y, 0));
    return doc_.Component(label, "TextLabel", look::PointsLabel(text));
}

void BrickBuilder::Plate(Id brick, const BrickPlace& place, const std::string& color) {
    // The last argument is the arc's centre height, so half the plate's height is taken off to
    // bring its top to kPlateTop.
    doc_.Component(brick, "MeshRenderer",
                   look::Arc(place.radius, kDepth, kPlateHeight, place.spanDegrees, color,
                             kPlateTop - kPlateHeight * 0.5f));
}

// Returns the id of the brick's WallController. The kind builders set further fields on that
// component, so it is created before the switch.
Id BrickBuilder::Build(const BrickRecipe& recipe, const BrickPlace& place) {
    const float a = place.angleDegrees * kDegrees;
    // Angle 0 lies on +z and 90 on +x: radius 3 at 90 degrees gives (3, 0, 0). The same angle
    // turns the brick about y, so its depth runs along the radius and its width across it.
    const json at = Vec(place.radius * std::sin(a), 0, place.radius * std::cos(a));

    const Id brick = doc_.Object(place.name, place.ring);
    // Reset for each brick; otherwise a tall stack built earlier would lift the money text of the
    // lower bricks after it.
    labelTop_ = 0.0f;
    doc_.Set(brick, "position", at);
    doc_.Set(brick, "rotation", Vec(0, place.angleDegrees, 0));
    doc_.Set(brick, "layer", 10);
    doc_.Component(brick, "BoxCollider", {{"size", Vec(Width(place), kColliderHeight, kDepth)}});
    // Current and maximum health both start at the recipe's full points. For a stone brick that
    // total includes the gem's share.
    const Id wall = doc_.Component(brick, "WallController",
                                   {{"healthCount", recipe.points},
                                    {"maxHealthCount", recipe.points},
                                    {"mainObject", C::Ref(brick)},
                                    {"brickDolar", recipe.dollars},
                                    {"endScale", Vec(1.16f, 1.16f, 1.16f)},
                                    {"doTime", 0.07}});
    switch (recipe.kind) {
        case BrickKind::Plain:
            BuildPlain(brick, place, wall);
            break;
        case BrickKind::Coin:
            BuildCoin(brick, recipe, place, wall);
            break;
        case BrickKind::Money:
            BuildMoney(brick, recipe, place, wall);
            break;
        case BrickKind::Stone:
            BuildStone(brick, recipe, place, wall);
            break;
        case BrickKind::Buff:
            BuildBuff(brick, recipe, place, wall);
            break;
    }

    // Beside the brick, not in it, so the last strike's burst and money stay in sight.
    const Id hit = doc_.Object(place.name + " Hit", place.ring);
    // The ring is the parent here, so the brick's own place on it is repeated, slightly raised.
    doc_.Set(hit, "position", Vec(at[0].get<float>(), 0.1f, at[2].get<float>()));
    doc_.SetField(
        wall, "particles",
        C::Ref(doc_.Component(hit, "ParticleSystem", HitEffect(EffectColor(recipe.kind, place.color)))));
    const Id money = doc_.Object(place.name + " Money", place.ring);
    // Reads the height left by the kind builder. A stone brick's highest label is at 0.52, so its
    // money text starts at 0.94 and ends its rise at 1.44.
    const float moneyStart = labelTop_ + kMoneyAboveLabel;
    doc_.Set(money, "position", Vec(at[0].get<float>(), moneyStart, at[2].get<float>()));
    // Written inactive, so the text stays hidden until something switches it on.
    doc_.Set(money, "active", false);
    json moneyLabel = look::PointsLabel("$1", kMoneySize);
    moneyLabel["color"] = "#FFE066";
    moneyLabel["alwaysOnTop"] = true;
    doc_.SetField(wall, "moneyText", C::Ref(doc_.Component(money, "TextLabel", moneyLabel)));
    // The same height the object was placed at, so the rise begins where the text already stands.
    doc_.SetField(wall, "startPosY", moneyStart);
    doc_.SetField(wall, "endPosY", moneyStart + kMoneyRise);
    doc_.SetField(wall, "moneyTime", kMoneyTime);
    return wall;
}

void BrickBuilder::BuildPlain(Id brick, const BrickPlace& place, Id wall) {
    doc_.Component(brick, "MeshRenderer",
                   look::Arc(place.radius, kDepth, kHeight, place.spanDegrees, place.color));
    // The label stands 0.23 above half the brick's height, a little closer than kLabelLift alone
    // would put it.
    doc_.SetField(wall, "healthText",
                  C::Ref(Label(brick, "Points", kHeight * 0.5f + kLabelLift - 0.05f, "")));
}

// No coins are written here. The controller gets the stack's parent, the place of the first coin,
// the spacing and a template, which is what is needed to lay out the stack.
void BrickBuilder::BuildCoin(Id brick, const BrickRecipe& recipe, const BrickPlace& place, Id wall) {
    Plate(brick, place, place.color);
    const Id stack = doc_.Object("Coins", brick);
    const Id first = doc_.Object("FirstCoin", stack);
    const float bottom = kPlateTop + 0.05f;
    doc_.Set(first, "position", Vec(0, bottom, 0));
    doc_.SetField(wall, "amICoin", true);
    doc_.SetField(wall, "coinTransformEmpty", C::Ref(stack));
    doc_.SetField(wall, "firstCoinTransform", C::Ref(first));
    doc_.SetField(wall, "coinBetweenDistance", kCoinSpacing);
    doc_.SetField(wall, "coinTemplate", C::Asset(kCoinTemplate));
    // A stack of n coins has n - 1 gaps. Five points give -0.05 + 0.124 * 4 + 0.05 = 0.496, so the
    // label goes to 0.776; one point gives a top of 0 and a label at 0.28.
    const float top = bottom + kCoinSpacing * static_cast<float>(recipe.points - 1) + 0.05f;
    doc_.SetField(wall, "healthText", C::Ref(Label(brick, "Points", top + kLabelLift, "")));
}

void BrickBuilder::BuildMoney(Id brick, const BrickRecipe& recipe, const BrickPlace& place, Id wall) {
    Plate(brick, place, place.color);
    // A bundle of notes with a paper band: its height follows the points through its scale.
    const Id bills = doc_.Object("Bills", brick);
    doc_.Set(bills, "position", Vec(0, kPlateTop, 0));
    // The mesh is one point tall, so a scale of 10 makes the bundle 0.3 high.
    doc_.Set(bills, "scale", Vec(1, static_cast<float>(recipe.points), 1));
    // Takes 72% of the brick up to a limit: a width of 0.8 gives 0.576, while a width of 1 would
    // give 0.72 and is held at 0.62.
    const float width = std::min(Width(place) * 0.72f, 0.62f);
    json notes = look::Mesh("Cube", Vec(width, kBillHeight, 0.34f), look::kMoneyGreen, 0.7f);
    // Raising the mesh by half its height puts its base on the object's origin. Scaling then grows
    // the bundle upwards from the plate and does not push it down through it.
    notes["offset"] = Vec(0, kBillHeight * 0.5f, 0);
    doc_.Component(bills, "MeshRenderer", notes);
    // A child of the bills, so it takes on their scale and stays as tall as the bundle. It is
    // slightly deeper than the notes, 0.36 against 0.34, so it shows in front of them.
    const Id band = doc_.Object("Band", bills);
    json paper = look::Mesh("Cube", Vec(0.11f, kBillHeight, 0.36f), look::kMoneyBand, 0.8f);
    paper["offset"] = Vec(0, kBillHeight * 0.5f, 0);
    doc_.Component(band, "MeshRenderer", paper);
    doc_.SetField(wall, "amIMoney", true);
    doc_.SetField(wall, "moneyMesh", C::Ref(bills));
    // Below 5 points the label keeps the height for 5, where the top is -0.1 + 0.03 * 5 = 0.05.
    // With 10 points the top is at 0.2.
    const float top = kPlateTop + kBillHeight * std::max(kMinBillScale, static_cast<float>(recipe.points));
    doc_.SetField(wall, "healthText", C::Ref(Label(brick, "Points", top + kLabelLift, "")));
}

// Builds two alternative sets of rock chunks in the same place, each under its own object with its
// own StoneController, and returns references to those controllers. Chunks are physics bodies held
// still, so each can be let go separately.
json BrickBuilder::StoneLooks(Id stone, float width) {
    // Centre and width of one chunk, relative to the stone.
    struct Part {
        float x, y, w;
    };
    // Breaking order: the top row first, then the bottom one.
    const float w = width * 0.92f;
    // Each row fills the width w exactly: halves are centred at -w/4 and w/4, thirds at -w/3, 0
    // and w/3. For a brick 1 wide, w is 0.92 and the halves are 0.46 each, less the small gap
    // taken off below.
    const std::vector<std::vector<Part>> layouts = {
        {{-w / 4, 0.13f, w / 2}, {w / 4, 0.13f, w / 2}, {-w / 4, -0.1f, w / 2}, {w / 4, -0.1f, w / 2}},
        {{-w / 4, 0.13f, w / 2},
         {w / 4, 0.13f, w / 2},
         {-w / 3, -0.1f, w / 3},
         {0, -0.1f, w / 3},
         {w / 3, -0.1f, w / 3}},
    };
    const char* const shades[] = {look::kRock, look::kRockLight, look::kRockDark};
    json looks = json::array();
    for (std::size_t l = 0; l < layouts.size(); ++l) {
        // The index gives the letter: LookA has four parts and LookB five.
        const Id variant = doc_.Object(std::string("Look") + static_cast<char>('A' + l), stone);
        json bodies = json::array();
        for (std::size_t p = 0; p < layouts[l].size(); ++p) {
            const Part& part = layouts[l][p];
            const Id chunk = doc_.Object("Part" + std::to_string(p + 1), variant);
            doc_.Set(chunk, "position", Vec(part.x, part.y, 0));
            // A slight tilt per chunk, fixed so the content stays the same from run to run.
            const float tilt = static_cast<float>(static_cast<int>((l * 7 + p * 5) % 9) - 4);
            // The tilt runs from -4 to 4 degrees: l = 1, p = 2 gives 17 % 9 - 4 = 4 and a rotation
            // of (4, 6, -4). The remainder is made an int before 4 is subtracted, because an
            // unsigned value would wrap instead of going negative.
            doc_.Set(chunk, "rotation", Vec(tilt, tilt * 1.5f, -tilt));
            doc_.Set(chunk, "layer", 9);
            // Kinematic holds the chunk in place although gravity is on; once that is switched
            // off, it falls without further setup.
            const Id body = doc_.Component(chunk, "Rigidbody",
                                           {{"mass", 0.3}, {"useGravity", true}, {"isKinematic", true}});
            // No collider: a broken-off part drops clear of the ring instead of resting on the
            // parts still in place.
            const json size = Vec(part.w - 0.03f, 0.22f, kDepth * 0.86f);
            // Squashed spheres read as rough rock better than boxes do.
            doc_.Component(chunk, "MeshRenderer", look::Mesh("Sphere", size, shades[(p + l) % 3], 0.95f));
            // Bodies are listed in layout order, which carries the breaking order over to the
            // controller. Reordering a layout changes which chunk goes first.
            bodies.push_back(C::Ref(body));
        }
        looks.push_back(C::Ref(doc_.Component(
            variant, "StoneController",
            {{"stoneParts", {{"listOfStoneParticles", json::array()}, {"listOfStoneBodies", bodies}}}})));
    }
    return looks;
}

// Splits the brick's points between an outer stone and a gem within it, each with its own object
// and label, and links both to the controller.
void BrickBuilder::BuildStone(Id brick, const BrickRecipe& recipe, const BrickPlace& place, Id wall) {
    Plate(brick, place, look::kRockDark);
    const Id stone = doc_.Object("Stone", brick);
    // A core of rock stays until the last stone point is gone, after every part has fallen.
    const Id core = doc_.Object("Core", stone);
    doc_.Set(core, "position", Vec(0, 0.02f, 0));
    doc_.Component(core, "MeshRenderer",
                   look::Mesh("Sphere", Vec(0.34f, 0.28f, 0.3f), look::kRockDark, 0.95f));
    const json looks = StoneLooks(stone, Width(place));
    // At 0.52 this is the higher of the two labels, so it decides where the money text starts; the
    // gem's is at 0.48.
    const Id stoneText = Label(stone, "StonePoints", 0.24f + kLabelLift, "");
    // The gem waits inside the rock and glows once it is bare.
    const Id gem = doc_.Object("Gem", brick);
    doc_.Set(gem, "position", Vec(0, 0.02f, 0));
    doc_.Component(gem, "MeshRenderer",
                   json{{"mesh", "Cube"},
                        {"color", look::kGem},
                        {"emission", look::kGemGlow},
                        {"size", Vec(0.3f, 0.3f, 0.3f)},
                        {"rotation", Vec(45, 0, 45)},
                        {"metallic", 0.3},
                        {"roughness", 0.15}});
    const Id sparkle = doc_.Object("Sparkle", gem);
    // Eight particles a second living 0.7 s keep about six alive, below the cap of 12. The
    // slightly negative gravity lets them drift upwards.
    doc_.Component(sparkle, "ParticleSystem",
                   {{"duration", 1.0},
                    {"looping", true},
                    {"startLifetime", 0.7},
                    {"startSpeed", 0.5},
                    {"startSize", 0.1},
                    {"startColor", "#B5F6FF"},
                    {"gravityModifier", -0.05},
                    {"playOnAwake", true},
                    {"rateOverTime", 8.0},
                    {"shape", "Sphere"},
                    {"shapeRadius", 0.18},
                    {"maxParticles", 12},
                    {"sizeOverLifetime", true},
                    {"sizeOverLifetimeStart", 1.0},
                    {"sizeOverLifetimeEnd", 0.0}});
    const Id gemText = Label(gem, "GemPoints", 0.2f + kLabelLift, "");
    doc_.SetField(wall, "amIStone", true);
    // The two shares add up to the brick's points: 12 points with a gem of 4 leave 8 for the
    // stone. The recipe's gem must not exceed its points, or the stone's share would be negative.
    doc_.SetField(wall, "maxStoneHealth", recipe.points - recipe.gem);
    doc_.SetField(wall, "gemHealth", recipe.gem);
    doc_.SetField(wall, "stoneObject", C::Ref(stone));
    doc_.SetField(wall, "gemObject", C::Ref(gem));
    doc_.SetField(wall, "gemTransform", C::Ref(gem));
    doc_.SetField(wall, "textStoneObject", C::Ref(stoneText));
    doc_.SetField(wall, "textGemObject", C::Ref(gemText));
    doc_.SetField(wall, "listOfStoneControllers", looks);
    // A stone shows its points on its own labels; the points label is the stone's, so the
    // brick never reports a missing one.
    doc_.SetField(wall, "healthText", C::Ref(stoneText));
}

void BrickBuilder::BuildBuff(Id brick, const BrickRecipe& recipe, const BrickPlace& place, Id wall) {
    // The look pulses on a child, so the brick's own scale stays free for the punch. A buff block
    // reads apart from the plain bricks at a glance: a glowing rim at its foot, sparkles rising
    // off it and a gold star on top.
    const Id block = doc_.Object("Block", brick);
    json arc = look::Arc(place.radius, kDepth, kHeight, place.spanDegrees, look::kBuff);
    arc["emission"] = look::kBuffGlow;
    doc_.Component(block, "MeshRenderer", arc);
    const Id rim = doc_.Object("Glow", block);
    // The rim is 0.22 deeper than the block, so it shows beyond the block's curved faces. It is
    // 0.12 thick and centred 0.04 above the block's foot, so it reaches from 0.02 below the foot
    // to 0.10 above it.
    json halo = look::Arc(place.radius, kDepth + 0.22f, 0.12f, place.spanDegrees, look::kBuffRim,
                          -kHeight * 0.5f + 0.04f);
    halo["emission"] = look::kBuffRimGlow;
    doc_.Component(rim, "MeshRenderer", halo);
    const Id sparkle = doc_.Object("Sparkle", block);
    doc_.Set(sparkle, "position", Vec(0, kHeight * 0.5f, 0));
    // Ten particles a second living 0.8 s settle at about eight, within the cap of 12. The
    // emitting radius follows the brick's width but stops at 0.3.
    doc_.Component(sparkle, "ParticleSystem",
                   {{"duration", 1.0},
                    {"looping", true},
                    {"startLifetime", 0.8},
                    {"startSpeed", 0.45},
                    {"startSize", 0.13},
                    {"startColor", look::kBuffRim},
                    {"gravityModifier", -0.08},
                    {"playOnAwake", true},
                    {"rateOverTime", 10.0},
                    {"shape", "Sphere"},
                    {"shapeRadius", std::min(Width(place) * 0.4f, 0.3f)},
                    {"maxParticles", 12},
                    {"sizeOverLifetime", true},
                    {"sizeOverLifetimeStart", 1.0},
                    {"sizeOverLifetimeEnd", 0.0}});
    // The icon: a little gold gift with a pink ribbon and bow, a bonus inside.
    const Id icon = doc_.Object("Gift", block);
    doc_.Set(icon, "position", Vec(0, kHeight * 0.5f + kBuffIconLift, 0));
    const float g = kBuffIconSize;
    doc_.Component(
        icon, "MeshRenderer",
        look::Glowing(look::Mesh("Cube", Vec(g, g * 0.8f, g), look::kGold, 0.35f), look::kGoldGlow));
    // Two bands cross over the gift, one along each horizontal axis. They are slightly larger than
    // the box, 1.04 against 1 and 0.84 against 0.8 of g, so their faces stand clear of its surface
    // and do not flicker against it.
    for (const json& size : {Vec(g * 1.04f, g * 0.84f, g * 0.24f), Vec(g * 0.24f, g * 0.84f, g * 1.04f)}) {
        const Id ribbon = doc_.Object("Ribbon", icon);
        doc_.Component(ribbon, "MeshRenderer", look::Mesh("Cube", size, look::kBuffRim, 0.3f));
    }
    // The two halves of the bow sit at x = -0.068 and 0.068 and at a height of 0.17, just over the
    // gift's top at 0.136.
    for (float side : {-1.0f, 1.0f}) {
        const Id bow = doc_.Object("Bow", icon);
        doc_.Set(bow, "position", Vec(side * g * 0.2f, g * 0.5f, 0));
        doc_.Component(bow, "MeshRenderer",
                       look::Mesh("Sphere", Vec(g * 0.34f, g * 0.26f, g * 0.26f), look::kBuffRim, 0.3f));
    }
    const Id animator = doc_.Component(block, "Animator", {{"unscaledTime", false}});
    // Set after the animator exists, because each clip's finish call refers to that same animator.
    // Pulse starts Relax and Relax starts Pulse, a loop of 0.9 s; each ends at the scale where the
    // other begins, so there is no jump. Nothing in this method fires the first trigger.
    doc_.SetField(
        animator, "clips",
        json::array({json{{"trigger", "Pulse"},
                          {"duration", 0.45},
                          {"scaleFrom", Vec(1, 1, 1)},
                          {"scaleTo", Vec(1.07f, 1.14f, 1.07f)},
                          {"onFinished", json::array({C::Call(animator, "SetTrigger", "Relax")})}},
                     json{{"trigger", "Relax"},
                          {"duration", 0.45},
                          {"scaleFrom", Vec(1.07f, 1.14f, 1.07f)},
                          {"scaleTo", Vec(1, 1, 1)},
                          {"onFinished", json::array({C::Call(animator, "SetTrigger", "Pulse")})}}}));
    // Keeps the animator's id, in the order the buff bricks are built. Build does not clear this
    // list, so it grows across calls.
    pulses_.push_back(animator);
    doc_.SetField(wall, "amIBuff", true);
    doc_.SetField(wall, "incomeMultiplier", recipe.income);
    doc_.SetField(wall, "incomeTime", recipe.incomeTime);
    doc_.SetField(wall, "inifinitySpeed", recipe.ballSpeed);
    // The points sit above the star.
    doc_.SetField(wall, "healthText",
                  C::Ref(Label(brick, "Points", kHeight * 0.5f + kBuffIconLift + kBuffIconSize + 0.12f, "")));
}

}  // namespace contentgen
