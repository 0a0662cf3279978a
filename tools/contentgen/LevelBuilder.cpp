/*
 * Build creates the scene objects in one ContentDocument and gathers the ids of rings and bricks
 * as it goes. Those ids fill the turret, the bookkeeping component and the event listeners at the
 * end, since these refer to objects that must exist first. The floor and the boundary share one
 * radius, taken from the last ring, so the recipe has to list its rings from the inside out. The
 * helpers in the unnamed namespace write into the same document under the level's root.
 */
#include "LevelBuilder.h"

#include "BrickBuilder.h"
#include "SceneLook.h"
#include "TurretBuilder.h"

#include <cmath>
#include <numbers>

namespace contentgen {
namespace {

using C = ContentDocument;

// The wall is a ring of straight boxes, so the piece count sets how closely it follows a circle:
// 32 pieces turn 11.25 degrees from one to the next.
constexpr int kBoundaryPieces = 32;
constexpr float kBoundaryThickness = 0.6f;
// Pieces overlap their neighbours by half their length, so no seam lets a ball out.
constexpr float kBoundaryOverlap = 1.5f;

json Vec(float x, float y, float z) {
    return json::array({x, y, z});
}

std::string Channel(const std::string& name) {
    return "Events/" + name;
}

// Builds both names from one moment: "LevelLoad" becomes the field "onLevelLoad", which refers to
// the asset "Events/OnLevelLoad". A new moment therefore needs a channel asset named to match.
json LevelEventsRecord() {
    json record;
    for (const char* moment : {"LevelLoad", "LevelUnload", "LevelStart", "LevelSuccess", "LevelBeforeSuccess",
                               "LevelFail", "LevelBeforeFail"})
        record[std::string("on") + moment] = C::Asset(Channel(std::string("On") + moment));
    return record;
}

void AddFloor(ContentDocument& doc, Id root, const LevelRecipe& recipe, float boundary) {
    const Id floor = doc.Object("Floor", root);
    doc.Set(floor, "position", Vec(0, -0.45f, 0));
    // The floor reaches 1.5 units past the boundary on each side.
    const float diameter = 2.0f * (boundary + 1.5f);
    doc.Component(floor, "MeshRenderer",
                  look::Mesh("Cylinder", Vec(diameter, 0.03f, diameter), look::kFloor, 0.9f));
    // A soft groove under each ring.
    for (std::size_t i = 0; i < recipe.rings.size(); ++i) {
        const RingRecipe& ring = recipe.rings[i];
        const Id track = doc.Object("Track" + std::to_string(i + 1), floor);
        doc.Component(track, "MeshRenderer",
                      json{{"mesh", "RingSegment"},
                           {"color", look::Tint(ring.color, 0.45f)},
                           {"innerRadius", ring.radius - BrickBuilder::kDepth * 0.5f - 0.08f},
                           {"outerRadius", ring.radius + BrickBuilder::kDepth * 0.5f + 0.08f},
                           {"height", 0.02},
                           {"spanDegrees", 360.0},
                           {"offset", Vec(0, 0.04f, 0)},
                           {"roughness", 0.9}});
    }
}

void AddBoundary(ContentDocument& doc, Id root, float radius) {
    const Id boundary = doc.Object("Boundary", root);
    // Each box is 1.5 times its share of the circumference. At radius 10 the share is about 1.96,
    // so the box is about 2.95 long.
    const float length = 2.0f * std::numbers::pi_v<float> * radius / kBoundaryPieces * kBoundaryOverlap;
    for (int i = 0; i < kBoundaryPieces; ++i) {
        const float degrees = 360.0f * static_cast<float>(i) / kBoundaryPieces;
        const float a = degrees * std::numbers::pi_v<float> / 180.0f;
        // The box is placed by its middle, so half the thickness is added to put its inner face at
        // the given radius.
        const float r = radius + kBoundaryThickness * 0.5f;
        const Id piece = doc.Object("Wall" + std::to_string(i + 1), boundary);
        // Angles start at +z and turn towards +x: piece 8 is at 90 degrees, which gives x = r and
        // z = 0. The rotation uses the same angle, which keeps the long side of the box tangent to
        // the circle.
        doc.Set(piece, "position", Vec(r * std::sin(a), 0, r * std::cos(a)));
        doc.Set(piece, "rotation", Vec(0, degrees, 0));
        doc.Component(piece, "BoxCollider",
                      {{"size", Vec(length, 1.2f, kBoundaryThickness)},
                       {"material", {{"friction", 0.0}, {"bounciness", 1.0}, {"bounceCombine", "Maximum"}}}});
    }
}

}  // namespace

// Half a brick's depth leads from the ring's middle to its outer face, and 0.45 is the free space
// left between that face and the wall.
float LevelBuilder::BoundaryRadius(float lastRadius) {
    return lastRadius + BrickBuilder::kDepth * 0.5f + 0.45f;
}

// Needs at least one ring, and at least one pattern entry in each ring, because it calls
// rings.back() and Brick() unchecked. ParseLevelRecipe rejects recipes that lack either.
json LevelBuilder::Build(const LevelRecipe& recipe) {
    ContentDocument doc;
    const Id root = doc.Object(recipe.name);
    const Id level = doc.Component(root, "Level",
                                   {{"levelEvents", LevelEventsRecord()},
                                    {"hasLevelBeforeSuccess", false},
                                    {"hasLevelBeforeFail", false}});
    const Id bookkeeping = doc.Component(root, "CurrentLevelManager");
    doc.ChannelListenerObject(root, "OnFirstTouch", json::array({C::Call(level, "OnFirstTouch")}));
    // Only the object is made here. Its listener is attached after the ring loop, when the calls
    // to all the bricks have been collected.
    const Id buffOne = doc.Object("BuffOneEventListener", root);

    const float boundary = BoundaryRadius(recipe.rings.back().radius);
    AddFloor(doc, root, recipe, boundary);
    const Id balls = doc.Object("Balls", root);
    const Id turret = TurretBuilder(doc).Build(root, balls);

    // One builder serves all the rings, because its pulseAnimators list is read once, after the
    // last brick.
    BrickBuilder bricks(doc);
    json right = json::array(), left = json::array(), all = json::array(), mapRings = json::array(),
         cameraRings = json::array(), buffCalls = json::array();
    for (std::size_t r = 0; r < recipe.rings.size(); ++r) {
        const RingRecipe& ringRecipe = recipe.rings[r];
        const std::string ringName = "Ring " + std::to_string(r + 1);
        const Id ring = doc.Object(ringName, root);
        // One kinematic body per ring: its bricks' colliders turn as one compound.
        doc.Component(ring, "Rigidbody", {{"isKinematic", true}, {"useGravity", false}});
        (ringRecipe.turnsRight ? right : left).push_back(C::Ref(ring));

        const float step = 360.0f / static_cast<float>(ringRecipe.bricks);
        // Turns the gap from a length along the ring into an angle, so seams look equally wide on
        // small and large rings. A gap of 0.1 at radius 2 would be 0.05 radians, or about 2.9
        // degrees.
        const float gapDegrees = BrickBuilder::kGap / ringRecipe.radius * 180.0f / std::numbers::pi_v<float>;
        json ringBricks = json::array();
        for (int b = 0; b < ringRecipe.bricks; ++b) {
            const BrickRecipe& brickRecipe = ringRecipe.Brick(b);
            BrickPlace place;
            place.ring = ring;
            place.name = "Brick " + std::to_string(r + 1) + "-" + std::to_string(b + 1);
            place.radius = ringRecipe.radius;
            // Odd rings are set half a brick round, so the seams of neighbouring rings do not line up.
            place.angleDegrees = step * (static_cast<float>(b) + (r % 2 == 0 ? 0.0f : 0.5f));
            // Bricks sit a full step apart but span less by the gap. With 12 bricks the step is 30
            // degrees, and the second ring starts at 15.
            place.spanDegrees = step - gapDegrees;
            // Plain bricks alternate two shades of the ring's colour.
            place.color = b % 2 == 0 ? ringRecipe.color : look::Tint(ringRecipe.color, 0.22f);
            const Id wall = bricks.Build(brickRecipe, place);
            ringBricks.push_back(C::Ref(wall));
            all.push_back(C::Ref(wall));
            buffCalls.push_back(C::Call(wall, "OnBuffOneIsTriggered"));
        }
        // The same brick references go into two lists under different field names, so both stay in
        // ring order and agree with each other.
        mapRings.push_back({{"listOfLayerBricks", ringBricks}});
        cameraRings.push_back({{"listOfBricks", ringBricks}});
    }
    AddBoundary(doc, root, boundary);

    doc.ChannelListener(buffOne, "BuffOneEvent", buffCalls);
    // The buff blocks start pulsing when the level has loaded.
    json pulseCalls = json::array();
    for (const json& animator : bricks.pulseAnimators())
        pulseCalls.push_back(C::Call(animator.get<Id>(), "SetTrigger", "Pulse"));
    // A level without pulsing animators gets no listener object.
    if (!pulseCalls.empty()) doc.ChannelListenerObject(root, "OnLevelLoad", pulseCalls);

    // The turret was built before the rings, so its ring lists can only be filled now. Every ring
    // is in exactly one of the two.
    doc.SetField(turret, "listOfTurningRightLayers", right);
    doc.SetField(turret, "listOfTurningLeftLayers", left);
    doc.SetField(bookkeeping, "maps", {{"listOfLayers", mapRings}});
    doc.SetField(bookkeeping, "listOfWallControllers", all);
    doc.SetField(bookkeeping, "listOfCameraLayerslist", cameraRings);
    doc.SetField(bookkeeping, "playerController", C::Ref(turret));
    return doc.ToJson("ObjectTemplate");
}

}  // namespace contentgen
