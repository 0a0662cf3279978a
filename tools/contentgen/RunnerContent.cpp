// The runner kit's content: the runner levels built from recipes/runner, their catalogue, the
// RunnerDemo and ThirdPersonDemo scenes, and the channels, items and shared values they use.
#include "RunnerContent.h"

#include "RecipeError.h"
#include "SceneLook.h"
#include "UiBuilder.h"
#include "platform/base/SplineCurve.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>

namespace contentgen {
namespace {

using C = ContentDocument;

// The track: its half width, and how far the character may go to either side of its middle.
constexpr float kTrackHalfWidth = 3.4f;
// Leaves 0.8 units between the reachable lanes and the road edge at 3.4. The value is repeated as
// a literal in the /lane error text and in playerTransformClamp in AddRunnerContent, so all three
// have to change together.
constexpr float kLaneLimit = 2.6f;
// Road tiles along the track, units.
constexpr float kTileLength = 2.0f;
// Written to four places that must agree: the Player's HP, UnitHealth's startingHP, the initial
// PlayerHealth variable and the upper bound of the health bar.
constexpr float kStartingHealth = 100.0f;
// The damage of a recipe entry that names none; 25 is a quarter of the starting health.
constexpr float kObstacleDamage = 25.0f;
// Where the finish line stands before the end of the track.
constexpr float kFinishBeforeEnd = 8.0f;

// Ground, hazard, hero and skin colours are shared by the runner levels and the third-person
// scene, so changing one of them shows in both.
const char* const kRoad = "#F3EEFF";
const char* const kRoadStripe = "#D9CFF7";
const char* const kRail = "#7B5CFA";
const char* const kGround = "#7ED6A4";
const char* const kHazard = "#FF5C7A";
const char* const kHazardDark = "#B8324F";
const char* const kMetal = "#5B5F7A";
const char* const kHero = "#3FA8F5";
const char* const kHeroDark = "#1E6FB8";
const char* const kSkin = "#FFD7B5";

json Vec(float x, float y, float z) {
    return json::array({x, y, z});
}
json Vec(const glm::vec3& v) {
    return Vec(v.x, v.y, v.z);
}

/// `base` with the members of `more` added or replaced.
json With(json base, const json& more) {
    // The merge is shallow: a key present in both takes the whole value from `more`, nested
    // objects included. `base` is taken by value, so the caller's object stays as it was.
    base.update(more);
    return base;
}

// The trigonometry here works in radians while documents hold rotations in degrees: pi / 2 becomes
// 90.
float Degrees(float radians) {
    return radians * 180.0f / std::numbers::pi_v<float>;
}

// A row of coins in one lane. `from` and `to` are distances along the track, `lane` is the offset
// to the right of its middle and `step` the gap between coins, all in units.
struct CoinRun {
    float from = 0, to = 0, lane = 0, step = 3;
};
// One record serves every kind, and each kind reads just some of it. Block and spinner use `lane`;
// slider, spinner and enemy use `seconds`; hammer uses `speed` and `swing`; all use `damage`. The
// values set here are the recipe defaults, because the parser passes them back as fallbacks.
struct ObstacleRecipe {
    std::string kind;
    float at = 0, lane = 0, seconds = 1.2f, speed = 0.5f, swing = 40.0f, damage = kObstacleDamage;
};
struct RunnerRecipe {
    // `file` is the short label that errors carry. `name` becomes both the root object's name and
    // the output file name, so it has to be unique among the runner levels.
    std::string file, name;
    std::vector<glm::vec3> track;
    std::vector<CoinRun> coins;
    std::vector<ObstacleRecipe> obstacles;
    // Empty when the recipe has no enemy; a level holds one at most.
    std::optional<ObstacleRecipe> enemy;
};

/// Reads a number member, or `fallback` when it is absent; anything else is a recipe error.
float Number(const json& object, const char* key, float fallback, const std::string& file,
             const std::string& at, bool required = false) {
    // `at` is the JSON pointer of the enclosing object, so a bad step in the third run is reported
    // as "/coins/2/step". A value that is not an object contains no keys, so a required member
    // also catches an entry of the wrong type. An explicit null counts as present and is refused
    // as not a number.
    if (!object.contains(key)) {
        if (required) throw RecipeError(file, at + "/" + key, "is required");
        return fallback;
    }
    if (!object[key].is_number()) throw RecipeError(file, at + "/" + key, "expected a number");
    return object[key].get<float>();
}

// Checks and copies in one pass and throws at the first bad value, so a caller never receives a
// half-filled recipe. Whatever the later builders rely on, such as two track points or a positive
// coin step, is established here and not checked again.
RunnerRecipe ParseRunnerRecipe(const std::string& text, const std::string& file) {
    json doc;
    // The parser's own exception knows the position in the text but not the file, so it is
    // rethrown as a RecipeError that carries the label. Empty text also ends up here.
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& error) {
        throw RecipeError(file, "", std::string("not valid JSON: ") + error.what());
    }
    if (!doc.is_object()) throw RecipeError(file, "", "expected an object");
    RunnerRecipe recipe;
    recipe.file = file;
    if (!doc.contains("name") || !doc["name"].is_string() || doc["name"].get<std::string>().empty())
        throw RecipeError(file, "/name", "a level name is required");
    recipe.name = doc["name"].get<std::string>();
    if (!doc.contains("track") || !doc["track"].is_array() || doc["track"].size() < 2)
        throw RecipeError(file, "/track", "expected at least two [x, z] points");
    for (std::size_t i = 0; i < doc["track"].size(); ++i) {
        const json& p = doc["track"][i];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            throw RecipeError(file, "/track/" + std::to_string(i), "expected [x, z]");
        // Recipes give the track in plan, so [2, 30] becomes (2, 0, 30). The track is flat at
        // height zero, and the heights of road, ground and obstacles below are all chosen around
        // that.
        recipe.track.emplace_back(p[0].get<float>(), 0.0f, p[1].get<float>());
    }
    if (doc.contains("coins")) {
        for (std::size_t i = 0; i < doc["coins"].size(); ++i) {
            const std::string at = "/coins/" + std::to_string(i);
            const json& c = doc["coins"][i];
            // The braces fill CoinRun in the order its members are declared, so reordering the
            // struct would silently mix up the values. They are evaluated left to right, which
            // makes `from` the first member reported when several are missing.
            CoinRun run{Number(c, "from", 0, file, at, true), Number(c, "to", 0, file, at, true),
                        Number(c, "lane", 0, file, at), Number(c, "step", 3, file, at)};
            // AddCoins walks from `from` to `to` in these steps, so a zero or negative step would
            // never reach the end.
            if (run.step < 0.5f) throw RecipeError(file, at + "/step", "coins need at least 0.5 units apart");
            if (std::abs(run.lane) > kLaneLimit)
                throw RecipeError(file, at + "/lane", "the character reaches -2.6 to 2.6 only");
            recipe.coins.push_back(run);
        }
    }
    // Reads the members common to all kinds and does not judge the kind's name; the obstacle loop
    // does that afterwards. This is what lets the enemy share the reader. Each optional member
    // falls back to the value already in `r`, so an entry without "damage" keeps 25.
    auto obstacle = [&](const json& o, const std::string& at) {
        ObstacleRecipe r;
        if (!o.is_object() || !o.contains("kind") || !o["kind"].is_string())
            throw RecipeError(file, at + "/kind", "expected block, slider, spinner or hammer");
        r.kind = o["kind"].get<std::string>();
        r.at = Number(o, "at", 0, file, at, true);
        r.lane = Number(o, "lane", 0, file, at);
        r.seconds = Number(o, "seconds", r.seconds, file, at);
        r.speed = Number(o, "speed", r.speed, file, at);
        r.swing = Number(o, "swing", r.swing, file, at);
        r.damage = Number(o, "damage", r.damage, file, at);
        return r;
    };
    if (doc.contains("obstacles")) {
        for (std::size_t i = 0; i < doc["obstacles"].size(); ++i) {
            const std::string at = "/obstacles/" + std::to_string(i);
            ObstacleRecipe r = obstacle(doc["obstacles"][i], at);
            // This list and the branches of AddObstacle have to name the same kinds. AddObstacle
            // has no final else, so a kind accepted here but not built there would vanish from the
            // level without an error.
            if (r.kind != "block" && r.kind != "slider" && r.kind != "spinner" && r.kind != "hammer")
                throw RecipeError(file, at + "/kind", "unknown obstacle \"" + r.kind + "\"");
            recipe.obstacles.push_back(r);
        }
    }
    if (doc.contains("enemy")) {
        // The kind is filled in before reading because the shared reader insists on one. A recipe
        // therefore need not write it, and one that does has it overwritten.
        ObstacleRecipe enemy = obstacle(With(doc["enemy"], json{{"kind", "enemy"}}), "/enemy");
        recipe.enemy = enemy;
    }
    return recipe;
}

// Reads the .json files directly inside the runner folder, without descending into subfolders. The
// result is never empty, and its order becomes the level order in the catalogue.
std::vector<RunnerRecipe> LoadRunnerRecipes(const std::filesystem::path& recipesFolder) {
    const std::filesystem::path folder = recipesFolder / "runner";
    // Errors use the last folder name instead of the full path, for example
    // "recipes/runner/01.json", so messages do not depend on where the tree is checked out.
    const std::string label = recipesFolder.filename().string() + "/runner";
    std::error_code error;
    // The overload with an error code returns false instead of throwing, so a folder that is
    // absent or cannot be queried is reported as a RecipeError like other recipe problems.
    if (!std::filesystem::is_directory(folder, error)) throw RecipeError(label, "", "the folder is missing");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no guaranteed order, so sorting makes the output repeatable. The
    // comparison is by text: "10.json" comes before "2.json", and numbered files need leading
    // zeros.
    std::sort(files.begin(), files.end());
    std::vector<RunnerRecipe> recipes;
    for (const auto& file : files) {
        // Binary mode keeps the bytes as they are on each platform. A file that cannot be opened
        // gives empty text, which the parser then rejects under that file's name.
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        recipes.push_back(ParseRunnerRecipe(text.str(), label + "/" + file.filename().string()));
    }
    if (recipes.empty()) throw RecipeError(label, "", "holds no runner level recipe");
    return recipes;
}

/// A pose on the track: `distance` along it, `lane` units to its right, `height` above it.
struct TrackPose {
    glm::vec3 position;
    float yaw;  // degrees
    glm::vec3 right;
};

TrackPose PoseAt(const engine::SplineCurve& curve, float distance, float lane, float height = 0.0f) {
    const engine::SplineSample s = curve.Sample(distance);
    // The yaw is measured from +Z towards +X. A tangent of (0, 0, 1) gives yaw 0 and right (1, 0,
    // 0); a tangent of (1, 0, 0) gives 90 degrees and right (0, 0, -1), so lane 2 at (10, 0, 5)
    // lands on (10, 0, 3). Building `right` from the yaw keeps it level and of length one,
    // whatever the length of the tangent, so lanes are true units.
    const float yaw = std::atan2(s.tangent.x, s.tangent.z);
    const glm::vec3 right(std::cos(yaw), 0.0f, -std::sin(yaw));
    return TrackPose{s.position + right * lane + glm::vec3(0, height, 0), Degrees(yaw), right};
}

// The pose is in level coordinates but is written as the object's own position, so the parent has
// to sit at the level's origin. The parents passed here (root, Track, Obstacles, Coins) are given
// no position or rotation for that reason.
Id Placed(ContentDocument& doc, Id parent, const std::string& name, const TrackPose& pose) {
    const Id id = doc.Object(name, parent);
    doc.Set(id, "position", Vec(pose.position));
    doc.Set(id, "rotation", Vec(0, pose.yaw, 0));
    return id;
}

json LevelEventsRecord() {
    json record;
    // Each moment yields a member and the channel it points to: "LevelLoad" gives "onLevelLoad"
    // with Events/OnLevelLoad. The channel listeners in the level and the scene use the same
    // names, so a renamed moment has to be renamed there too.
    for (const char* moment : {"LevelLoad", "LevelUnload", "LevelStart", "LevelSuccess", "LevelBeforeSuccess",
                               "LevelFail", "LevelBeforeFail"})
        record[std::string("on") + moment] = C::Asset(std::string("Events/On") + moment);
    return record;
}

// Gives a list with one item per argument, also when there is a single one. Besides calls it
// builds the animator clips, float drives, particle bursts and waypoints.
json Calls(std::initializer_list<json> calls) {
    return json(calls);
}

// Returns the SplinePath component, which the follower in AddRig needs as its path. The component
// gets the same points as `curve`, from which the road tiles are laid, so the visible road and the
// followed path share one source.
Id AddTrack(ContentDocument& doc, Id root, const engine::SplineCurve& curve, const RunnerRecipe& recipe) {
    const Id track = doc.Object("Track", root);
    json points = json::array();
    for (const glm::vec3& p : recipe.track) points.push_back(Vec(p));
    const Id path = doc.Component(track, "SplinePath", {{"points", points}});
    const Id ground = doc.Object("Ground", root);
    // The slab is centred halfway along and overhangs the track's length by 60 units at each end:
    // a length of 200 gives a centre at z 100 and a slab from -60 to 260. This assumes a track
    // that starts near the origin and heads roughly along +Z. Its top is at -0.5, just under the
    // road tiles, whose undersides are at -0.4.
    doc.Set(ground, "position", Vec(0, -0.6f, curve.Length() * 0.5f));
    doc.Component(ground, "MeshRenderer",
                  look::Mesh("Cube", Vec(160, 0.2f, curve.Length() + 120), kGround, 0.95f));
    // The division is truncated and one tile added, so a remainder at the end is still paved. A
    // track of 99 units gives 49 + 1 = 50 tiles, the last centred at 99 and covering 98 to 100.
    const int tiles = static_cast<int>(curve.Length() / kTileLength) + 1;
    for (int i = 0; i < tiles; ++i) {
        const float at = (static_cast<float>(i) + 0.5f) * kTileLength;
        // The tile is 0.4 thick, so lowering its centre by 0.2 puts its top exactly at height
        // zero, where the character and the obstacles stand.
        const Id tile = Placed(doc, track, "Road" + std::to_string(i + 1), PoseAt(curve, at, 0, -0.2f));
        // Tiles a little longer than their step, so the curves show no gaps.
        doc.Component(tile, "MeshRenderer",
                      look::Mesh("Cube", Vec(kTrackHalfWidth * 2, 0.4f, kTileLength * 1.12f),
                                 i % 2 ? kRoad : kRoadStripe, 0.8f));
        // The rails are children of the tile and turn with it through the curves. Their centres
        // are at 3.55 either side and they are 0.3 wide, so the inner face meets the road edge at
        // 3.4.
        for (int side : {-1, 1}) {
            const Id rail = doc.Object(side < 0 ? "RailLeft" : "RailRight", tile);
            doc.Set(rail, "position", Vec(static_cast<float>(side) * (kTrackHalfWidth + 0.15f), 0.35f, 0));
            doc.Component(rail, "MeshRenderer",
                          look::Mesh("Cube", Vec(0.3f, 0.5f, kTileLength * 1.12f), kRail, 0.5f));
        }
    }
    return path;
}

/// The character's rig: the spline follower, the rig that trails it, the swipe target and the
/// character with its model, health, effects and closing animations. Returns the character.
struct Rig {
    // `character` and `model` are objects, while `animator` and `feedback` are components.
    // RunnerLevel aims its cameras at the character and calls the two components when the finish
    // is reached.
    Id character, model, animator, feedback;
};

// `level` and `path` must already exist, as the clips call back into the first and the follower
// refers to the second. Inside, the order follows the references too: effects before the feedback
// component that uses them, and feedback before the health component that calls it.
Rig AddRig(ContentDocument& doc, Id root, Id level, Id path, const engine::SplineCurve& curve) {
    Id model = 0, feedback = 0;
    const Id follower = doc.Object("Follower", root);
    doc.Set(follower, "tag", "Follower");
    // The follower does not start by itself and stops at the end of the path instead of looping.
    // The speed of 9 is also written as followerSpeed in the shared settings by AddRunnerContent.
    doc.Component(follower, "SplineFollower",
                  {{"path", C::Ref(path)}, {"playOnAwake", false}, {"endMode", "Stop"}, {"speed", 9.0}});
    const TrackPose start = PoseAt(curve, 0, 0);
    // The rig stands at the first point of the track and faces along it, so the character, which
    // gets no position of its own, begins in the middle lane looking the right way.
    const Id rig = Placed(doc, root, "Rig", start);
    doc.Component(rig, "MoveParent");
    const Id relative = doc.Object("RelativeFollower", rig);
    const Id relativeFollower = doc.Component(relative, "RelativeFollower");
    const Id character = doc.Object("Player", rig);
    doc.Set(character, "tag", "Player");
    doc.Component(character, "Rigidbody", {{"isKinematic", true}, {"useGravity", false}});
    // A capsule 1.7 high centred at 0.85 has its lower end at the character's origin, so placing
    // the character at height zero stands it on the road.
    doc.Component(character, "CapsuleCollider",
                  {{"radius", 0.45}, {"height", 1.7}, {"center", Vec(0, 0.85f, 0)}});
    // The Player refers to the RelativeFollower object, while SwipeControl further down refers to
    // the component on it. The two ids differ and are not interchangeable.
    doc.Component(character, "Player",
                  {{"relativeFollower", C::Ref(relative)},
                   {"rotationSpeed", 10.0},
                   {"HP", kStartingHealth},
                   {"rotationAngle", 20.0},
                   {"playerEvents",
                    {{"onPlayerDead", C::Asset("Events/OnPlayerDead")},
                     {"onPlayerTakeDamage", C::Asset("Events/OnPlayerTakeDamage")}}}});

    // The model first: the character leans its first child.
    model = doc.Object("Model", character);
    // Both clips end by calling the Level component, and nothing else in this template makes those
    // two calls. They hand control back once the celebration (1.4) or the fall (0.9) has played,
    // so a clip that loses its onFinished list leaves the level without that call.
    const Id animator = doc.Component(
        model, "Animator",
        {{"unscaledTime", false},
         {"clips", Calls({json{{"trigger", "Celebrate"},
                               {"duration", 1.4},
                               {"scaleFrom", Vec(1, 1, 1)},
                               {"scaleTo", Vec(1.15f, 1.15f, 1.15f)},
                               {"offsetTo", Vec(0, 0.9f, 0)},
                               {"overshoot", true},
                               {"onFinished", Calls({C::Call(level, "OnLevelBeforeSuccess")})}},
                          json{{"trigger", "Fall"},
                               {"duration", 0.9},
                               {"scaleTo", Vec(1.4f, 0.25f, 1.4f)},
                               {"onFinished", Calls({C::Call(level, "OnLevelBeforeFail")})}}})}});
    const Id body = doc.Object("Body", model);
    doc.Component(
        body, "MeshRenderer",
        With(look::Mesh("Capsule", Vec(0.85f, 0.62f, 0.7f), kHero, 0.35f), {{"offset", Vec(0, 0.75f, 0)}}));
    const Id head = doc.Object("Head", model);
    doc.Component(
        head, "MeshRenderer",
        With(look::Mesh("Sphere", Vec(0.62f, 0.62f, 0.62f), kSkin, 0.5f), {{"offset", Vec(0, 1.55f, 0)}}));
    const Id cap = doc.Object("Cap", model);
    doc.Component(cap, "MeshRenderer",
                  With(look::Mesh("Sphere", Vec(0.66f, 0.36f, 0.66f), kHeroDark, 0.4f),
                       {{"offset", Vec(0, 1.72f, -0.02f)}}));
    // The x offsets are mirrored by `side`. The eyes sit at positive z because that is forward for
    // an object with yaw 0.
    for (int side : {-1, 1}) {
        const Id eye = doc.Object(side < 0 ? "EyeLeft" : "EyeRight", model);
        doc.Component(eye, "MeshRenderer",
                      With(look::Mesh("Sphere", Vec(0.1f, 0.12f, 0.06f), "#2A1B4D", 0.3f),
                           {{"offset", Vec(0.12f * static_cast<float>(side), 1.58f, 0.29f)}}));
        const Id foot = doc.Object(side < 0 ? "FootLeft" : "FootRight", model);
        doc.Component(foot, "MeshRenderer",
                      With(look::Mesh("Sphere", Vec(0.28f, 0.2f, 0.38f), kHeroDark, 0.4f),
                           {{"offset", Vec(0.2f * static_cast<float>(side), 0.1f, 0.05f)}}));
    }
    // A trail of sparks, a sparkle on every pick-up, bits on a hit, confetti at the finish.
    const Id trail = doc.Object("Trail", character);
    // World simulation leaves the sparks where they were emitted instead of carrying them along
    // with the runner. At 30 a second and a lifetime of 0.5 about 15 are alive at a time, well
    // below the cap of 40.
    const Id trailEffect = doc.Component(trail, "ParticleSystem",
                                         {{"duration", 1.0},
                                          {"looping", true},
                                          {"startLifetime", 0.5},
                                          {"startSpeed", 0.3},
                                          {"startSize", 0.22},
                                          {"startColor", "#B8E4FF"},
                                          {"playOnAwake", true},
                                          {"simulationSpace", "World"},
                                          {"rateOverTime", 30.0},
                                          {"shape", "Sphere"},
                                          {"shapeRadius", 0.25},
                                          {"maxParticles", 40},
                                          {"sizeOverLifetime", true},
                                          {"sizeOverLifetimeStart", 1.0},
                                          {"sizeOverLifetimeEnd", 0.0}});
    doc.Set(trail, "position", Vec(0, 0.25f, -0.4f));
    (void)trailEffect;
    // Makes a one-shot effect at height `y` on the character and returns the component, not the
    // object, since that is what the feedback component refers to. It has neither an emission rate
    // nor a bursts list, so the template sets just the upper limit `max` and not how many
    // particles appear.
    auto burst = [&](const std::string& name, const char* color, float speed, float size, float y, int max) {
        const Id object = doc.Object(name, character);
        doc.Set(object, "position", Vec(0, y, 0));
        return doc.Component(object, "ParticleSystem",
                             {{"duration", 1.0},
                              {"looping", false},
                              {"startLifetime", 0.6},
                              {"startSpeed", speed},
                              {"startSize", size},
                              {"startColor", color},
                              {"playOnAwake", false},
                              {"simulationSpace", "World"},
                              {"gravityModifier", 0.6},
                              {"rateOverTime", 0.0},
                              {"shape", "Sphere"},
                              {"shapeRadius", 0.3},
                              {"maxParticles", max},
                              {"sizeOverLifetime", true},
                              {"sizeOverLifetimeStart", 1.0},
                              {"sizeOverLifetimeEnd", 0.0}});
    };
    const Id sparkle = burst("CollectSparkle", look::kGold, 4.0f, 0.2f, 1.0f, 40);
    const Id bits = burst("HitBits", kHazard, 5.0f, 0.25f, 1.0f, 40);
    // The second burst comes at 0.35 while the first, with a lifetime of 1.6, is still in the air.
    // Together they make 90 + 60 = 150 particles, so the cap of 160 has to stay above that sum for
    // both to show in full.
    const Id confetti = doc.Component(
        doc.Object("Confetti", character), "ParticleSystem",
        {{"duration", 1.2},
         {"looping", false},
         {"startLifetime", 1.6},
         {"startSpeed", 7.0},
         {"startSize", 0.4},
         {"startColor", "#FF7BD5"},
         {"playOnAwake", false},
         {"simulationSpace", "World"},
         {"gravityModifier", 0.5},
         {"bursts", Calls({json{{"time", 0.0}, {"count", 90}}, json{{"time", 0.35}, {"count", 60}}})},
         {"shape", "Cone"},
         {"shapeAngle", 35.0},
         {"maxParticles", 160},
         {"colorOverLifetime", true},
         {"colorOverLifetimeStart", "#FFE45C"},
         {"colorOverLifetimeEnd", "#5CE1FF"}});
    feedback = doc.Component(character, "CharacterFeedback",
                             {{"model", C::Ref(model)},
                              {"collectEffect", C::Ref(sparkle)},
                              {"hitEffect", C::Ref(bits)},
                              {"celebrationEffect", C::Ref(confetti)}});
    // Damage and death leave the level through shared channels, to which AddRunnerScene attaches
    // its own listeners. The flash is called directly because the feedback component lives in this
    // same document.
    doc.Component(character, "UnitHealth",
                  {{"resetHP", true},
                   {"startingHP", kStartingHealth},
                   {"damageEvent",
                    Calls({C::AssetCall("Events/OnPlayerTakeDamage", "Raise"), C::Call(feedback, "Flash")})},
                   {"deathEvent", Calls({C::AssetCall("Events/OnPlayerDead", "Raise")})}});
    // The level template and the scene are separate documents, so neither can refer to the other's
    // objects by id. This shared variable is the bridge: the character's health is tied to it here
    // and the health bar reads the same asset in AddRunnerHud.
    doc.Component(character, "UnitHealthVariable", {{"variable", C::Asset("Variables/PlayerHealth")}});
    doc.Component(rig, "SwipeControl", {{"relativeFollower", C::Ref(relativeFollower)}});
    // The failing counterpart of the OnLevelBeforeSuccess listener in RunnerLevel: it starts the
    // Fall clip, whose end then calls the level.
    doc.ChannelListenerObject(root, "OnLevelBeforeFail", Calls({C::Call(animator, "SetTrigger", "Fall")}));
    return Rig{character, model, animator, feedback};
}

/// The obstacle's root at its place, the moving model under it with a trigger tagged "Obstacle",
/// and the damage it deals.
Id ObstacleRoot(ContentDocument& doc, Id parent, const std::string& name, const TrackPose& pose, float damage,
                Id& model) {
    // The root keeps the pose on the track while the model under it is what moves, so sweeps and
    // turns are expressed in the track's own directions even on a curve. No collider is added
    // here: each caller puts a trigger on the model, or for the hammer on its head. The new
    // model's id is returned through `model`.
    const Id root = Placed(doc, parent, name, pose);
    doc.Component(root, "DamageDealer", {{"damageAmount", damage}});
    model = doc.Object("Model", root);
    doc.Set(model, "tag", "Obstacle");
    return root;
}

void AddObstacle(ContentDocument& doc, Id parent, const engine::SplineCurve& curve, const ObstacleRecipe& o,
                 int n) {
    // `n` counts obstacles of all kinds together, so a block followed by a slider gives "block1"
    // and "slider2", and no two names in a level coincide.
    const std::string name = o.kind + std::to_string(n);
    Id model = 0;
    if (o.kind == "block") {
        const Id root = ObstacleRoot(doc, parent, name, PoseAt(curve, o.at, o.lane), o.damage, model);
        doc.Component(root, "Obstacle", {{"type", "Fixed"}, {"model", C::Ref(model)}});
        // Collider and mesh share size and centre, and a centre at half the height of 1.3 rests
        // both on the road.
        doc.Component(model, "BoxCollider",
                      {{"isTrigger", true}, {"size", Vec(1.6f, 1.3f, 0.7f)}, {"center", Vec(0, 0.65f, 0)}});
        doc.Component(
            model, "MeshRenderer",
            With(look::Mesh("Cube", Vec(1.6f, 1.3f, 0.7f), kHazard, 0.4f), {{"offset", Vec(0, 0.65f, 0)}}));
        const Id stripe = doc.Object("Stripe", model);
        // The stripe is 0.04 larger than the block in width and depth, so its faces stand 0.02
        // proud. At equal sizes the surfaces would coincide and flicker.
        doc.Component(stripe, "MeshRenderer",
                      With(look::Mesh("Cube", Vec(1.64f, 0.25f, 0.74f), "#FFFFFF", 0.4f),
                           {{"offset", Vec(0, 0.9f, 0)}}));
    } else if (o.kind == "slider") {
        // The recipe's lane is not used, as the slider sweeps the track around its middle. With
        // half a width of 0.7 added to the 2.2 it travels, it reaches 2.9 and stays inside the
        // road edge at 3.4.
        const Id root = ObstacleRoot(doc, parent, name, PoseAt(curve, o.at, 0), o.damage, model);
        // The start equals the last waypoint, so the path goes from -2.2 to 2.2 and back, and a
        // repeat begins where the previous pass ended. Change the start and the waypoints
        // together.
        doc.Set(model, "position", Vec(-2.2f, 0, 0));
        doc.Component(root, "Obstacle",
                      {{"type", "Moving"},
                       {"easeType", "InOutSine"},
                       {"speed", o.seconds},
                       {"model", C::Ref(model)},
                       {"moving", {{"waypoints", Calls({Vec(2.2f, 0, 0), Vec(-2.2f, 0, 0)})}}}});
        doc.Component(model, "BoxCollider",
                      {{"isTrigger", true}, {"size", Vec(1.4f, 1.1f, 1.0f)}, {"center", Vec(0, 0.55f, 0)}});
        doc.Component(model, "MeshRenderer",
                      With(look::Mesh("Cube", Vec(1.4f, 1.1f, 1.0f), look::kGold, 0.35f),
                           {{"offset", Vec(0, 0.55f, 0)}}));
        const Id band = doc.Object("Band", model);
        doc.Component(band, "MeshRenderer",
                      With(look::Mesh("Cube", Vec(1.44f, 0.22f, 1.04f), "#2A1B4D", 0.4f),
                           {{"offset", Vec(0, 0.55f, 0)}}));
    } else if (o.kind == "spinner") {
        const TrackPose pose = PoseAt(curve, o.at, o.lane);
        const Id root = ObstacleRoot(doc, parent, name, pose, o.damage, model);
        // The half turn is a world rotation from zero: the bar starts square to the world, so
        // every turn ends where the next one starts.
        doc.Set(model, "rotation", Vec(0, -pose.yaw, 0));
        doc.Component(root, "Obstacle",
                      {{"type", "Rotating"},
                       {"easeType", "Linear"},
                       {"speed", o.seconds},
                       {"model", C::Ref(model)},
                       {"rotating", {{"angles", "Y"}}}});
        // The bar extends 1.6 to either side of its hub. In lane 0 that leaves the outer part of
        // the reachable 2.6 units free at any angle, while a lane of 1 moves the reach to -0.6 to
        // 2.6 when the bar lies across the track.
        doc.Component(model, "BoxCollider",
                      {{"isTrigger", true}, {"size", Vec(3.2f, 0.5f, 0.4f)}, {"center", Vec(0, 0.7f, 0)}});
        doc.Component(
            model, "MeshRenderer",
            With(look::Mesh("Cube", Vec(3.2f, 0.35f, 0.35f), kHazard, 0.35f), {{"offset", Vec(0, 0.7f, 0)}}));
        // The hub hangs under the root, not the model, so it neither turns with the bar nor falls
        // under the "Obstacle" tag.
        const Id hub = doc.Object("Hub", root);
        doc.Component(hub, "MeshRenderer", look::Mesh("Cylinder", Vec(0.5f, 0.45f, 0.5f), kMetal, 0.3f));
    } else if (o.kind == "hammer") {
        const Id root = ObstacleRoot(doc, parent, name, PoseAt(curve, o.at, 0), o.damage, model);
        // The model's origin is the pivot, 5 units up, and everything that swings hangs below it.
        // The head's centre is 3.9 down with a radius of 0.75, so at rest its lowest point is 5 -
        // 3.9 - 0.75 = 0.35 above the road. Tilted by the default 40 degrees, the centre is about
        // 2.5 units out and 2 units up.
        doc.Set(model, "position", Vec(0, 5.0f, 0));
        // The swing is symmetrical: a recipe value of 40 gives -40 to 40 degrees. The lane is
        // ignored here too, because the frame spans the whole road.
        doc.Component(root, "Obstacle",
                      {{"type", "Oscillation"},
                       {"speed", o.speed},
                       {"model", C::Ref(model)},
                       {"oscillation", {{"firstAngle", -o.swing}, {"lastAngle", o.swing}}}});
        const Id arm = doc.Object("Arm", model);
        doc.Component(
            arm, "MeshRenderer",
            With(look::Mesh("Cube", Vec(0.18f, 3.6f, 0.18f), kMetal, 0.3f), {{"offset", Vec(0, -1.8f, 0)}}));
        const Id headObject = doc.Object("Head", model);
        // The tag is repeated on the head because the trigger is on this object and not on the
        // model. The arm has no collider, so it is there for show.
        doc.Set(headObject, "tag", "Obstacle");
        doc.Set(headObject, "position", Vec(0, -3.9f, 0));
        doc.Component(headObject, "SphereCollider", {{"isTrigger", true}, {"radius", 0.75}});
        doc.Component(headObject, "MeshRenderer",
                      look::Mesh("Sphere", Vec(1.5f, 1.5f, 1.5f), kHazardDark, 0.3f));
        for (int side : {-1, 1}) {
            const Id post = doc.Object(side < 0 ? "PostLeft" : "PostRight", root);
            // The posts stand outside the road at 3.8 either side, and the beam below is 8 units
            // long, enough to cover their outer faces at 3.975. Both belong to the root and stay
            // still while the hammer swings.
            doc.Set(post, "position", Vec(static_cast<float>(side) * (kTrackHalfWidth + 0.4f), 2.6f, 0));
            doc.Component(post, "MeshRenderer", look::Mesh("Cube", Vec(0.35f, 5.4f, 0.35f), kMetal, 0.4f));
        }
        const Id beam = doc.Object("Beam", root);
        doc.Set(beam, "position", Vec(0, 5.2f, 0));
        doc.Component(beam, "MeshRenderer",
                      look::Mesh("Cube", Vec(kTrackHalfWidth * 2 + 1.2f, 0.35f, 0.35f), kMetal, 0.4f));
    }
}

// Built like a slider, with a tagged model sweeping across the track under a fixed root, plus an
// Enemy component. The lane in the recipe has no effect.
void AddEnemy(ContentDocument& doc, Id parent, const engine::SplineCurve& curve, const ObstacleRecipe& e) {
    Id model = 0;
    const Id root = ObstacleRoot(doc, parent, "Enemy", PoseAt(curve, e.at, 0), e.damage, model);
    // The attack points to the same channel as the player's own damage event, so the hit sound and
    // feedback that AddRunnerScene attaches there serve both.
    doc.Component(root, "Enemy",
                  {{"enemyEvents", {{"onEnemyAttack", C::Asset("Events/OnPlayerTakeDamage")}}}});
    // Starts on the right and heads left first, the mirror image of the slider; here too the start
    // equals the last waypoint.
    doc.Set(model, "position", Vec(2.0f, 0, 0));
    doc.Component(root, "Obstacle",
                  {{"type", "Moving"},
                   {"easeType", "InOutQuad"},
                   {"speed", e.seconds},
                   {"model", C::Ref(model)},
                   {"moving", {{"waypoints", Calls({Vec(-2.0f, 0, 0), Vec(2.0f, 0, 0)})}}}});
    doc.Component(model, "SphereCollider",
                  {{"isTrigger", true}, {"radius", 0.8}, {"center", Vec(0, 0.9f, 0)}});
    doc.Component(model, "MeshRenderer",
                  With(look::Glowing(look::Mesh("Sphere", Vec(1.5f, 1.5f, 1.5f), "#9146FF", 0.3f), "#3A0F80"),
                       {{"offset", Vec(0, 0.9f, 0)}}));
    for (int side : {-1, 1}) {
        // The eyes are at negative z, the opposite of the hero's, so the enemy looks back along
        // the track at the approaching runner.
        const Id eye = doc.Object(side < 0 ? "EyeLeft" : "EyeRight", model);
        doc.Component(eye, "MeshRenderer",
                      With(look::Mesh("Sphere", Vec(0.32f, 0.4f, 0.2f), "#FFFFFF", 0.3f),
                           {{"offset", Vec(0.28f * static_cast<float>(side), 1.15f, -0.66f)}}));
        // Multiplying the tilt by `side` mirrors it: 20 degrees for the left horn and -20 for the
        // right.
        const Id horn = doc.Object(side < 0 ? "HornLeft" : "HornRight", model);
        doc.Component(horn, "MeshRenderer",
                      With(look::Mesh("Cube", Vec(0.2f, 0.5f, 0.2f), "#FFE45C", 0.3f),
                           {{"offset", Vec(0.45f * static_cast<float>(side), 1.75f, 0)},
                            {"rotation", Vec(0, 0, -20.0f * static_cast<float>(side))}}));
    }
}

void AddCoins(ContentDocument& doc, Id parent, const engine::SplineCurve& curve, const RunnerRecipe& recipe) {
    const Id coins = doc.Object("Coins", parent);
    // Runs on across all rows, so coin names stay unique in the level.
    int n = 0;
    for (const CoinRun& run : recipe.coins) {
        // Both ends are included: 10 to 19 with step 3 gives 10, 13, 16 and 19. The small
        // allowance keeps the last coin when repeated float additions land slightly past `to`. If
        // `to` is not a whole number of steps away, the row ends before it, and a `to` below
        // `from` gives no coins.
        for (float at = run.from; at <= run.to + 1e-3f; at += run.step) {
            const Id coin =
                Placed(doc, coins, "Coin" + std::to_string(++n), PoseAt(curve, at, run.lane, 0.8f));
            // The type must match the one in Items/Coin.json, which AddRunnerContent writes and
            // the scene's CollectibleManager lists.
            doc.Component(coin, "Collectible", {{"type", "CollectibleType1"}, {"valueOfCollectible", 1}});
            doc.Component(coin, "SphereCollider", {{"isTrigger", true}, {"radius", 0.6}});
            // A flat cylinder lies like a plate; turning it by 90 degrees about x stands it on
            // edge with its face towards the runner.
            doc.Component(
                coin, "MeshRenderer",
                With(look::Glowing(look::Mesh("Cylinder", Vec(0.7f, 0.08f, 0.7f), look::kGold, 0.2f),
                                   look::kGoldGlow),
                     {{"rotation", Vec(90, 0, 0)}, {"metallic", 0.6}}));
        }
    }
}

void AddFinish(ContentDocument& doc, Id root, const engine::SplineCurve& curve) {
    // The runner still has 8 units of path left after crossing, for example from 192 to 200. The
    // track has to be longer than that for the line to lie on it.
    const float at = curve.Length() - kFinishBeforeEnd;
    const Id finish = Placed(doc, root, "FinishLine", PoseAt(curve, at, 0));
    doc.Set(finish, "tag", "Finish");
    // The trigger spans the full 6.8 units of road, so no lane within 2.6 of the middle can pass
    // beside it.
    doc.Component(
        finish, "BoxCollider",
        {{"isTrigger", true}, {"size", Vec(kTrackHalfWidth * 2, 3, 0.8f)}, {"center", Vec(0, 1.5f, 0)}});
    // A chequered strip and an arch.
    for (int i = 0; i < 8; ++i) {
        for (int row = 0; row < 2; ++row) {
            const Id square = doc.Object("Check", finish);
            // Eight squares of 0.85 fill the road from edge to edge: the first is centred at -3.4
            // + 0.425 = -2.975 and the last at 2.975. The two rows lie 0.425 before and behind the
            // line.
            const float x = -kTrackHalfWidth + (static_cast<float>(i) + 0.5f) * (kTrackHalfWidth * 2 / 8);
            // The squares are 0.02 thick and centred at 0.01, so they rest on the road surface
            // instead of sharing its plane.
            doc.Set(square, "position", Vec(x, 0.01f, (static_cast<float>(row) - 0.5f) * 0.85f));
            doc.Component(square, "MeshRenderer",
                          look::Mesh("Cube", Vec(kTrackHalfWidth * 2 / 8, 0.02f, 0.85f),
                                     (i + row) % 2 ? "#2A1B4D" : "#FFFFFF", 0.6f));
        }
    }
    for (int side : {-1, 1}) {
        const Id post = doc.Object(side < 0 ? "ArchLeft" : "ArchRight", finish);
        doc.Set(post, "position", Vec(static_cast<float>(side) * (kTrackHalfWidth + 0.3f), 2.2f, 0));
        doc.Component(post, "MeshRenderer", look::Mesh("Cube", Vec(0.5f, 4.4f, 0.5f), "#FF9A3D", 0.4f));
    }
    const Id banner = doc.Object("Banner", finish);
    doc.Set(banner, "position", Vec(0, 4.4f, 0));
    doc.Component(banner, "MeshRenderer",
                  look::Mesh("Cube", Vec(kTrackHalfWidth * 2 + 1.1f, 0.9f, 0.3f), "#FF9A3D", 0.4f));
    const Id caption = doc.Object("Caption", banner);
    // The banner's near face is at -0.15, so the caption sits just in front of it on the side the
    // runner comes from.
    doc.Set(caption, "position", Vec(0, 0, -0.2f));
    // Turning to the camera is switched off so that the text stays flat against the banner.
    doc.Component(caption, "TextLabel", With(look::PointsLabel("FINISH", 0.7f), {{"faceCamera", false}}));
}

// Builds one level as a template of its own, with its track, rig, cameras and finish. The curve is
// computed once and shared by all the builders, so a distance in the recipe means the same spot
// for road, coins and obstacles. Links to the scene go through named channels and the shared
// health, as ids are valid only within this document.
json RunnerLevel(const RunnerRecipe& recipe) {
    const engine::SplineCurve curve(recipe.track, false);
    ContentDocument doc;
    const Id root = doc.Object(recipe.name);
    // Created before the rest because the touch listener and the rig's closing clips refer to it.
    const Id level = doc.Component(root, "Level",
                                   {{"levelEvents", LevelEventsRecord()},
                                    {"hasLevelBeforeSuccess", true},
                                    {"hasLevelBeforeFail", true}});
    // The scene's InputManager is wired to the same OnFirstTouch channel, which is how a touch
    // there reaches the level here.
    doc.ChannelListenerObject(root, "OnFirstTouch", json::array({C::Call(level, "OnFirstTouch")}));
    const Id path = AddTrack(doc, root, curve, recipe);
    const Rig rig = AddRig(doc, root, level, path, curve);
    const Id character = rig.character;

    // The cameras: behind the runner through the curves, and one that turns to face it at the
    // finish. The follower's offset comes from the editor's saved offset or CameraControl's default.
    const Id lookAhead = doc.Object("LookAhead", character);
    doc.Set(lookAhead, "position", Vec(0, 1.0f, 5.0f));
    const Id followerCamera = doc.Object("FollowerCamera", root);
    // Priority 10 against the finish camera's 0 makes this the preferred view during the run.
    const Id follower = doc.Component(followerCamera, "VirtualCamera",
                                      {{"priority", 10},
                                       {"follow", C::Ref(character)},
                                       {"lookAt", C::Ref(lookAhead)},
                                       {"offsetInTargetHeading", true},
                                       {"noiseScale", 0.04},
                                       {"noiseSeed", 7}});
    doc.Component(followerCamera, "VirtualCameraShake", {{"dontDestroy", false}});
    doc.Component(followerCamera, "SavedCameraOffset");
    const Id finishCamera = doc.Object("FinishCamera", root);
    // The offset is taken in the character's heading, so z 9 puts this camera ahead of the runner,
    // looking back at its face.
    const Id finish = doc.Component(finishCamera, "VirtualCamera",
                                    {{"priority", 0},
                                     {"follow", C::Ref(character)},
                                     {"lookAt", C::Ref(character)},
                                     {"followOffset", Vec(0.0f, 3.6f, 9.0f)},
                                     {"offsetInTargetHeading", true}});
    const Id cameras = doc.Object("CameraControl", root);
    const Id control = doc.Component(cameras, "CameraControl",
                                     {{"dontDestroy", false},
                                      {"followerCamera", C::Ref(follower)},
                                      {"finishCamera", C::Ref(finish)},
                                      {"cinematicTypes", json::array({"Finish"})}});
    doc.Component(cameras, "ObstacleManager", {{"dontDestroy", false}});
    // Reaching the finish sets off three things at once: the camera change, the model's
    // celebration and the confetti. The level itself moves on when the Celebrate clip ends and
    // calls it.
    doc.ChannelListenerObject(
        root, "OnLevelBeforeSuccess",
        Calls({C::Call(control, "StartCinematicTransition"), C::Call(rig.animator, "SetTrigger", "Celebrate"),
               C::Call(rig.feedback, "Celebrate")}));

    const Id hazards = doc.Object("Obstacles", root);
    int n = 0;
    for (const ObstacleRecipe& o : recipe.obstacles) AddObstacle(doc, hazards, curve, o, ++n);
    if (recipe.enemy) AddEnemy(doc, hazards, curve, *recipe.enemy);
    AddCoins(doc, root, curve, recipe);
    AddFinish(doc, root, curve);
    // Levels are written as templates, whereas the two demo scenes call ToJson without a type.
    return doc.ToJson("ObjectTemplate");
}

// ---- The runner scene ----------------------------------------------------------------------

void AddRunnerHud(ContentDocument& doc, UiBuilder& ui, Id canvas, Id menuManager, Id& gamePanel) {
    // Builds the panel shown during play and returns its component through `gamePanel`, since the
    // scene's listeners call it later. The panel starts inactive and is registered with the menu
    // manager at the end.
    const Id hud = ui.Rect(canvas, "GamePanel", Place::Fill());
    doc.Set(hud, "active", false);
    gamePanel = doc.Component(hud, "GamePanel");
    const Id caption =
        ui.Image(hud, "LevelCaption", Place::At(0, 1, 230, -120, 380, 120), palette::kCard, "", 60);
    ui.Text(caption, "LevelText", Place::Fill(), "LEVEL 1", 60, palette::kPurple);
    // lastComponent refers to the text just made, so this line has to follow its Text call
    // directly; an element added in between would be wired up instead. The same holds for the coin
    // text below.
    doc.SetField(gamePanel, "levelIndexText", C::Ref(ui.lastComponent()));

    const Id purse =
        ui.Image(hud, "CoinCounter", Place::At(1, 1, -220, -120, 360, 120), "#2D1F5ACC", "", 60, false);
    ui.Image(purse, "CoinIcon", Place::At(0, 0.5f, 70, 0, 96, 96), palette::kWhite, "coin", 0, false);
    ui.Text(purse, "CoinText", Place::At(0, 0.5f, 240, 0, 200, 100), "0", 70, palette::kGold, "MiddleLeft");
    doc.SetField(gamePanel, "collectibleBarText", C::Ref(ui.lastComponent()));

    // The health bar: a track and a fill that ImageFillSetter drives from the shared health.
    const Id bar =
        ui.Image(hud, "HealthBar", Place::At(0.5f, 1, 0, -250, 640, 64), palette::kTrack, "", 32, false);
    ui.Image(bar, "HealthFill", Place::Fill(), palette::kRed, "", 32, false);
    // Taken before the heart is added, because that is an image too and would become the last one.
    const Id fill = ui.lastImage();
    doc.SetField(fill, "type", "Filled");
    doc.SetField(fill, "fillMethod", "Horizontal");
    // The value comes from the shared variable while both bounds are constants, so the bar is full
    // exactly at the starting health.
    doc.Component(bar, "ImageFillSetter",
                  {{"variable", {{"useConstant", false}, {"variable", C::Asset("Variables/PlayerHealth")}}},
                   {"min", {{"useConstant", true}, {"constantValue", 0.0}}},
                   {"max", {{"useConstant", true}, {"constantValue", kStartingHealth}}},
                   {"image", C::Ref(fill)}});
    ui.Image(bar, "Heart", Place::At(0, 0.5f, -10, 0, 96, 96), palette::kRed, "circle", 0, false);
    ui.Text(bar, "HealthCaption", Place::Fill(), "HEALTH", 40, palette::kWhite);
    doc.SetField(menuManager, "gamePanel", C::Ref(gamePanel));
}

// Assembles the scene around one Managers object. Levels arrive from the catalogue at run time, so
// the scene holds no reference into them: it listens to the channels they raise and passes each on
// to the managers and panels. Listeners are added last because their calls need the ids of
// everything before.
void AddRunnerScene(ContentFiles& files) {
    ContentDocument doc;
    UiBuilder ui(doc);
    const Id managers = doc.Object("Managers");
    doc.Component(managers, "GameManager");
    // The catalogue is the asset that AddRunnerContent writes after building the levels; the two
    // paths have to match.
    const Id levelManager = doc.Component(managers, "LevelManager",
                                          {{"dontDestroy", false},
                                           {"catalogue", C::Asset("Resources/RunnerLevelSettings")},
                                           {"keyPrefix", "Runner."}});
    const Id menuManager = doc.Component(managers, "MenuManager", {{"dontDestroy", false}});
    const Id inputManager =
        doc.Component(managers, "InputManager",
                      {{"dontDestroy", false}, {"onFirstTouch", C::Asset("Events/OnFirstTouch")}});
    const Id feedbackManager = doc.Component(managers, "FeedbackManager", {{"dontDestroy", false}});
    doc.Component(managers, "PersistManager", {{"dontDestroy", false}});
    doc.Component(managers, "AudioSource", {{"mixer", C::Asset("Sounds/MainMixer")}});
    json sounds = json::array();
    // The PlaySound calls below pick sounds by these names, so "success", "fail" and "break" must
    // stay in the list.
    for (const char* name : {"click", "coin", "break", "success", "fail"})
        sounds.push_back(json{{"name", name}, {"source", C::Asset(std::string("Sounds/") + name)}});
    const Id soundManager =
        doc.Component(managers, "SoundManager", {{"dontDestroy", false}, {"sounds", sounds}});
    const Id uiController = doc.Component(managers, "UIController");
    doc.Component(managers, "SaveData", {{"dontDestroy", false}});
    const Id collectibles =
        doc.Component(managers, "CollectibleManager",
                      {{"dontDestroy", false},
                       {"allCollectableItems", json::array({C::Asset("Items/None"), C::Asset("Items/Coin")})},
                       {"onCurrencyChange", C::Asset("Events/OnCurrencyChange")}});

    // The main camera takes the live virtual camera's pose; the level brings its cameras.
    const Id mount = doc.Object("Camera Mount");
    doc.Set(mount, "position", Vec(0, 8, -13));
    doc.Set(mount, "rotation", Vec(25, 0, 0));
    doc.Component(mount, "CameraBrain", {{"blendTime", 0.9}});
    const Id camera = doc.Object("Main Camera", mount);
    doc.Set(camera, "tag", "MainCamera");
    doc.Component(camera, "Camera",
                  {{"fieldOfView", 60.0}, {"backgroundColor", look::kSky}, {"farClipPlane", 300.0}});

    const Id events = doc.Object("EventSystem");
    doc.Component(events, "UiEventDispatcher");
    const Id canvas = doc.Object("Canvas");
    doc.Component(canvas, "RectTransform");
    doc.Component(canvas, "Canvas", {{"referenceResolution", {1080, 1920}}});
    // The hint under the HUD, the end panels over it.
    const Id hint = ui.Rect(canvas, "TutorialPanel", Place::Fill());
    // Hidden at first like the game panel; the menu manager gets a reference to each.
    doc.Set(hint, "active", false);
    doc.SetField(menuManager, "tutorialPanel", C::Ref(doc.Component(hint, "TutorialPanel")));
    ui.Image(hint, "Hand", Place::At(0.5f, 0, 0, 620, 230, 230), palette::kWhite, "hand", 0, false);
    ui.Text(hint, "Caption", Place::At(0.5f, 0, 0, 440, 960, 140), "SWIPE TO RUN", 100, palette::kPurple);
    // Filled in by AddRunnerHud, and needed below for the calls that refresh the coin count.
    Id gamePanel = 0;
    AddRunnerHud(doc, ui, canvas, menuManager, gamePanel);
    doc.SetField(menuManager, "levelSucceededPanel", C::Ref(BuildSucceededPanel(doc, ui, canvas)));
    doc.SetField(menuManager, "levelFailedPanel", C::Ref(BuildFailedPanel(doc, ui, canvas)));
    doc.SetField(collectibles, "collectibleBarRefresh", Calls({C::Call(gamePanel, "UpdateCollectibleBar")}));

    // The total coin count is fetched when a level loads and handed back in both the success and
    // the fail listeners, so coins picked up in a lost run are treated like those of a won one.
    doc.ChannelListenerObject(
        managers, "OnLevelLoad",
        Calls({C::Call(menuManager, "OnLevelLoad"), C::Call(uiController, "OnLevelLoad"),
               C::Call(inputManager, "OnLevelLoad"), C::Call(collectibles, "GetTotalCollectibleCount")}));
    doc.ChannelListenerObject(managers, "OnLevelStart", Calls({C::Call(menuManager, "OnLevelStart")}));
    doc.ChannelListenerObject(
        managers, "OnLevelSuccess",
        Calls({C::Call(menuManager, "OnLevelSuccess"), C::Call(feedbackManager, "OnLevelSuccess"),
               C::Call(soundManager, "PlaySound", "success"),
               C::Call(collectibles, "SetTotalCollectibleCount")}));
    doc.ChannelListenerObject(
        managers, "OnLevelFail",
        Calls({C::Call(menuManager, "OnLevelFail"), C::Call(feedbackManager, "OnLevelFail"),
               C::Call(soundManager, "PlaySound", "fail"),
               C::Call(collectibles, "SetTotalCollectibleCount")}));
    doc.ChannelListenerObject(managers, "OnCurrencyChange",
                              Calls({C::Call(gamePanel, "UpdateCollectibleBar")}));
    // A death does not show the fail panel directly. It asks the level manager for the before-fail
    // stage, and the level's own OnLevelBeforeFail listener plays the fall; the panel belongs to
    // the later OnLevelFail.
    doc.ChannelListenerObject(managers, "OnPlayerDead",
                              Calls({C::Call(levelManager, "StartCurrentLevelBeforeFail")}));
    doc.ChannelListenerObject(
        managers, "OnPlayerTakeDamage",
        Calls({C::Call(feedbackManager, "OnPlayerTakeDamage"), C::Call(soundManager, "PlaySound", "break")}));
    files["Scenes/RunnerDemo.json"] = Format(doc.ToJson());
}

// ---- The third-person scene ----------------------------------------------------------------

void AddThirdPersonScene(ContentFiles& files) {
    // This scene stands alone: it has no level manager, catalogue or channel listeners and does
    // not depend on any recipe.
    ContentDocument doc;
    const Id managers = doc.Object("Managers");
    doc.Component(managers, "GameManager");
    doc.Component(managers, "InputManager", {{"dontDestroy", false}});
    doc.Component(managers, "FeedbackManager", {{"dontDestroy", false}});
    const Id stick = doc.Object("Joystick");
    doc.Component(stick, "Joystick", {{"joystickName", "Movement"}, {"area", json::array({0, 0, 1, 0.8})}});

    const Id plaza = doc.Object("Plaza");
    // Half a unit thick and centred at -0.25, so its top is the ground level of zero. The strips
    // are children, and their 0.26 puts them at 0.01, resting on that surface.
    doc.Set(plaza, "position", Vec(0, -0.25f, 0));
    doc.Component(plaza, "BoxCollider", {{"size", Vec(30, 0.5f, 30)}});
    doc.Component(plaza, "MeshRenderer", look::Mesh("Cube", Vec(30, 0.5f, 30), "#B7A6F2", 0.9f));
    for (int i = 0; i < 6; ++i) {
        const Id tile = doc.Object("Tile", plaza);
        const float x = -10.0f + 4.0f * static_cast<float>(i);
        doc.Set(tile, "position", Vec(x, 0.26f, 0));
        doc.Component(tile, "MeshRenderer", look::Mesh("Cube", Vec(1.5f, 0.02f, 26), "#9C88E8", 0.9f));
    }
    const Id grass = doc.Object("Grass");
    doc.Set(grass, "position", Vec(0, -0.6f, 0));
    doc.Component(grass, "MeshRenderer", look::Mesh("Cube", Vec(120, 0.2f, 120), kGround, 0.95f));

    // Walls fade while the camera's trigger volume overlaps them.
    struct Wall {
        // `x` and `z` are the centre; `w` and `d` are full sizes along x and z.
        float x, z, w, d;
    };
    // The first four enclose the plaza: centred at 14.5 and 1 thick, their outer faces meet its
    // edge at 15. The colour below is chosen by position in this table (n up to 4), so a new inner
    // wall belongs after them.
    const Wall walls[] = {{0, -14.5f, 30, 1}, {-14.5f, 0, 1, 30}, {14.5f, 0, 1, 30},
                          {0, 14.5f, 30, 1},  {-4, -4, 6, 1},     {5, 4, 1, 6}};
    int n = 0;
    for (const Wall& w : walls) {
        const Id wall = doc.Object("Wall" + std::to_string(++n));
        doc.Set(wall, "position", Vec(w.x, 1.5f, w.z));
        doc.Component(wall, "BoxCollider", {{"size", Vec(w.w, 3, w.d)}});
        doc.Component(wall, "MeshRenderer",
                      look::Mesh("Cube", Vec(w.w, 3, w.d), n <= 4 ? "#B9A8F5" : "#FF9A3D", 0.6f));
        doc.Component(wall, "Fader");
    }
    // A few obstacles: a spinning bar, a sliding crate, a swinging ball.
    const Id spinner = doc.Object("Spinner");
    doc.Set(spinner, "position", Vec(-7, 0, 7));
    const Id bar = doc.Object("Bar", spinner);
    doc.Set(bar, "tag", "Obstacle");
    // Unlike the runner's obstacles, these colliders are not marked as triggers, and no
    // DamageDealer is added.
    doc.Component(bar, "BoxCollider", {{"size", Vec(5, 0.5f, 0.4f)}, {"center", Vec(0, 0.6f, 0)}});
    doc.Component(
        bar, "MeshRenderer",
        With(look::Mesh("Cube", Vec(5, 0.4f, 0.4f), kHazard, 0.35f), {{"offset", Vec(0, 0.6f, 0)}}));
    doc.Component(
        spinner, "Obstacle",
        {{"type", "Rotating"}, {"speed", 1.5}, {"model", C::Ref(bar)}, {"rotating", {{"angles", "Y"}}}});
    const Id slider = doc.Object("Slider");
    doc.Set(slider, "position", Vec(7, 0, -8));
    // The crate slides 4 units either way around its parent at x 7, so from 3 to 11, which keeps
    // it inside the outer wall.
    const Id crate = doc.Object("Crate", slider);
    doc.Set(crate, "tag", "Obstacle");
    doc.Component(crate, "BoxCollider", {{"size", Vec(1.4f, 1.4f, 1.4f)}, {"center", Vec(0, 0.7f, 0)}});
    doc.Component(
        crate, "MeshRenderer",
        With(look::Mesh("Cube", Vec(1.4f, 1.4f, 1.4f), look::kGold, 0.4f), {{"offset", Vec(0, 0.7f, 0)}}));
    doc.Component(slider, "Obstacle",
                  {{"type", "Moving"},
                   {"easeType", "InOutSine"},
                   {"speed", 1.6},
                   {"model", C::Ref(crate)},
                   {"moving", {{"waypoints", Calls({Vec(-4, 0, 0), Vec(4, 0, 0)})}}}});

    // The character: walks by joystick every physics step, turning towards the stick.
    const Id hero = doc.Object("Hero");
    doc.Set(hero, "tag", "Player");
    doc.Set(hero, "position", Vec(0, 0.05f, -6));
    doc.Component(hero, "Rigidbody", {{"isKinematic", true}, {"useGravity", false}});
    doc.Component(hero, "CapsuleCollider", {{"radius", 0.45}, {"height", 1.7}, {"center", Vec(0, 0.85f, 0)}});
    const Id model = doc.Object("Model", hero);
    // The gait: the speed the movement feeds the animator leans the model forward and bobs it.
    const Id animator = doc.Component(
        model, "Animator",
        {{"unscaledTime", false},
         {"floatDrives", Calls({json{{"parameter", "VelocityZ"},
                                     {"leanDegrees", Vec(12, 0, 0)},
                                     {"bobHeight", 0.14},
                                     {"bobFrequency", 3.2}},
                                json{{"parameter", "VelocityX"}, {"leanDegrees", Vec(0, 0, -10)}}})}});
    const Id body = doc.Object("Body", model);
    doc.Component(
        body, "MeshRenderer",
        With(look::Mesh("Capsule", Vec(0.85f, 0.62f, 0.7f), kHero, 0.35f), {{"offset", Vec(0, 0.75f, 0)}}));
    const Id head = doc.Object("Head", model);
    doc.Component(
        head, "MeshRenderer",
        With(look::Mesh("Sphere", Vec(0.62f, 0.62f, 0.62f), kSkin, 0.5f), {{"offset", Vec(0, 1.55f, 0)}}));
    const Id nose = doc.Object("Nose", model);
    doc.Component(nose, "MeshRenderer",
                  With(look::Mesh("Sphere", Vec(0.14f, 0.14f, 0.14f), kHeroDark, 0.5f),
                       {{"offset", Vec(0, 1.55f, 0.32f)}}));
    doc.Component(
        hero, "ThirdPersonMovement",
        {{"movementType", "PhysicsBody"}, {"distanceToGround", 1.1}, {"animator", C::Ref(animator)}});
    // The top-down camera rig follows the hero; its volume fades the walls it passes into.
    const Id rig = doc.Object("CameraRig");
    doc.Component(rig, "TopViewFollower", {{"target", C::Ref(hero)}});
    const Id view = doc.Object("Main Camera", rig);
    doc.Set(view, "tag", "MainCamera");
    // The pitch matches the position: from 13 up, a 50 degree tilt meets the ground about 10.9
    // units ahead, next to the rig's origin 11 units in front of the camera. Moving the camera
    // means recomputing the angle.
    doc.Set(view, "position", Vec(0, 13, -11));
    doc.Set(view, "rotation", Vec(50, 0, 0));
    doc.Component(view, "Camera",
                  {{"fieldOfView", 55.0}, {"backgroundColor", look::kSky}, {"farClipPlane", 200.0}});
    const Id volume = doc.Object("FollowerCamVolume", rig);
    doc.Set(volume, "tag", "FollowerCam");
    // The volume covers z -9.5 to -0.5 and y 0.5 to 5.5 relative to the rig, the stretch between
    // the camera and the hero. It rides on the rig, so it reaches a wall as that wall comes into
    // the line of sight.
    doc.Set(volume, "position", Vec(0, 3, -5));
    doc.Component(volume, "Rigidbody", {{"isKinematic", true}, {"useGravity", false}});
    doc.Component(volume, "BoxCollider", {{"isTrigger", true}, {"size", Vec(2, 5, 9)}});
    files["Scenes/ThirdPersonDemo.json"] = Format(doc.ToJson());
}

}  // namespace

// Adds everything to `files` in memory and replaces entries already stored under the same paths.
// The settings, events and items go in before the recipes are read, so a RecipeError leaves the
// map partly filled and the caller should not use it.
void AddRunnerContent(ContentFiles& files, const std::filesystem::path& recipesFolder) {
    // The runner's tuning joins the shared settings: pace, trailing, and swipes in screen widths.
    if (auto settings = files.find("Resources/GameSettings.json"); settings != files.end()) {
        json document = json::parse(settings->second);
        // Adds to the existing fields without dropping the others. When no GameSettings entry is
        // in the map yet, the step is skipped silently, so whatever creates it has to run first.
        // The clamp repeats kLaneLimit.
        document["fields"].update(json{{"playerTransformClamp", {-2.6, 2.6}},
                                       {"followerSpeed", 9.0},
                                       {"relativeFollowDelay", 0.35},
                                       {"relativeSwipeSensibility", 9.0},
                                       {"relativeSwipeDeadZone", 0.0005},
                                       {"playerFollowDelay", 0.08}});
        settings->second = Format(document);
    }
    for (const char* name : {"OnCurrencyChange", "OnPlayerDead", "OnPlayerTakeDamage"})
        files["Events/" + std::string(name) + ".json"] = Format(json{{"type", "GameEvent"}});
    files["Variables/PlayerHealth.json"] =
        Format(json{{"type", "FloatVariable"}, {"fields", {{"value", kStartingHealth}}}});
    files["Items/None.json"] = Format(json{{"type", "CollectibleItem"}, {"fields", {{"type", "None"}}}});
    files["Items/Coin.json"] =
        Format(json{{"type", "CollectibleItem"}, {"fields", {{"type", "CollectibleType1"}}}});

    json all = json::array();
    std::set<std::string> names;
    for (const RunnerRecipe& recipe : LoadRunnerRecipes(recipesFolder)) {
        // The name is the output path, so a second level of the same name would overwrite the
        // first and then be listed twice.
        if (!names.insert(recipe.name).second)
            throw RecipeError(recipe.file, "/name", "\"" + recipe.name + "\" is used twice");
        const std::string path = "Resources/RunnerLevels/" + recipe.name;
        files[path + ".json"] = FormatObjectPerLine(RunnerLevel(recipe));
        all.push_back(C::Asset(path));
    }
    // Written after the loop because it needs the finished list. All three lists hold the same
    // levels in file-name order, and the count is at least one, since the loader refuses an empty
    // folder.
    files["Resources/RunnerLevelSettings.json"] =
        Format(json{{"type", "LevelSettings"},
                    {"fields",
                     {{"totalLevelCount", all.size()},
                      {"remoteLevelOrdersKey", "runner_level_orders"},
                      {"levelTemplatesFolder", "Resources/RunnerLevels"},
                      {"allLevelTemplates", all},
                      {"editorSortedLevelTemplates", all},
                      {"editorRandomLevelTemplates", all}}}});
    AddRunnerScene(files);
    AddThirdPersonScene(files);
}

}  // namespace contentgen
