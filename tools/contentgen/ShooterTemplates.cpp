/*
 * Builds the ball and coin templates as scene documents in memory, then stores them in the content
 * map along with one small event file per buff channel. Each template function keeps the ids it
 * gets from new objects and components, because later fields refer to them by id, and ends by
 * turning the whole document into JSON. Only AddShooterTemplates can be called from outside.
 */
#include "ShooterTemplates.h"

#include "SceneLook.h"

namespace contentgen {
namespace {

using C = ContentDocument;

// The controller is made before the looks it points to, so its references are filled in near the
// end, once those ids exist. One look starts active and the other inactive, so a new ball shows
// only the normal one.
json BallTemplate() {
    ContentDocument doc;
    const Id ball = doc.Object("Ball");
    doc.Set(ball, "layer", 8);
    // Flat play: the balls stay in the rings' plane and never spin.
    const Id body = doc.Component(ball, "Rigidbody",
                                  {{"mass", 0.2},
                                   {"drag", 0.0},
                                   {"angularDrag", 0.0},
                                   {"useGravity", false},
                                   {"collisionDetectionMode", "Discrete"},
                                   {"constraints", "FreezePositionY|FreezeRotation"}});
    // The smaller friction wins, so 0 against 0.6 gives 0, and the larger bounciness wins, so 1
    // against 0.2 gives 1. Another combine mode would let the surface that is hit slow the ball.
    doc.Component(ball, "SphereCollider",
                  {{"radius", kBallRadius},
                   {"material",
                    {{"friction", 0.0},
                     {"bounciness", 1.0},
                     {"frictionCombine", "Minimum"},
                     {"bounceCombine", "Maximum"}}}});
    const Id controller = doc.Component(ball, "BallController", {{"rb", C::Ref(body)}});

    // A deep violet that stands out on the light floor and on every candy ring.
    const Id normal = doc.Object("NormalLook", ball);
    const Id normalMesh =
        doc.Component(normal, "MeshRenderer",
                      look::Glowing(look::Mesh("Sphere", {0.28, 0.28, 0.28}, "#5B33F0", 0.25f), "#2A1580"));
    // An everlasting ball glows, with a short trail of sparks left behind.
    const Id infinity = doc.Object("InfinityLook", ball);
    doc.Set(infinity, "active", false);
    doc.Component(infinity, "MeshRenderer",
                  look::Glowing(look::Mesh("Sphere", {0.32, 0.32, 0.32}, "#7FF3FF", 0.2f), "#30C8FF"));
    // A child of the infinity look, so it is shown and hidden with it.
    const Id halo = doc.Object("Halo", infinity);
    doc.Component(halo, "MeshRenderer",
                  json{{"mesh", "Torus"},
                       {"color", "#FFFFFF"},
                       {"emission", "#9BE8FF"},
                       {"size", {0.42, 0.42, 0.42}},
                       {"unlit", true}});
    // World space leaves the sparks where they were born while the ball moves on, which draws the
    // trail. At 40 a second, each living 0.35 s, about 14 are alive at once, under the cap of 40.
    doc.Component(infinity, "ParticleSystem",
                  {{"duration", 1.0},
                   {"looping", true},
                   {"startLifetime", 0.35},
                   {"startSpeed", 0.2},
                   {"startSize", 0.16},
                   {"startColor", "#8CF0FF"},
                   {"playOnAwake", true},
                   {"simulationSpace", "World"},
                   {"rateOverTime", 40.0},
                   {"shape", "Sphere"},
                   {"shapeRadius", 0.05},
                   {"maxParticles", 40},
                   {"sizeOverLifetime", true},
                   {"sizeOverLifetimeStart", 1.0},
                   {"sizeOverLifetimeEnd", 0.0}});
    doc.SetField(controller, "meshRenderer", C::Ref(normalMesh));
    doc.SetField(controller, "infinityObj", C::Ref(infinity));
    doc.SetField(controller, "normalObj", C::Ref(normal));

    // The channel name has to match the third entry of kBuffChannels, whose event file is written
    // below.
    doc.ChannelListenerObject(ball, "BuffThreeEvent",
                              json::array({C::Call(controller, "OnBuffThreeIsTriggered")}));
    return doc.ToJson("ObjectTemplate");
}

json CoinTemplate() {
    ContentDocument doc;
    const Id coin = doc.Object("Coin");
    // A flat gold disc with a raised rim; 0.1 thick, so a stack at 0.124 shows thin gaps.
    doc.Component(coin, "MeshRenderer",
                  json{{"mesh", "Cylinder"},
                       {"color", look::kGold},
                       {"emission", look::kGoldGlow},
                       {"size", {0.34, 0.05, 0.34}},
                       {"metallic", 0.6},
                       {"roughness", 0.3}});
    // The offset lifts the ring 0.03 above the coin's middle, towards the top face at 0.05.
    const Id rim = doc.Object("Rim", coin);
    doc.Component(rim, "MeshRenderer",
                  json{{"mesh", "Torus"},
                       {"color", "#FFE07A"},
                       {"emission", look::kGoldGlow},
                       {"size", {0.3, 0.3, 0.3}},
                       {"metallic", 0.6},
                       {"roughness", 0.3},
                       {"offset", {0, 0.03, 0}}});
    return doc.ToJson("ObjectTemplate");
}

}  // namespace

void AddShooterTemplates(ContentFiles& files) {
    // The path constants carry no extension because asset references use the bare path; only the
    // file key gets one.
    files[std::string(kBallTemplate) + ".json"] = Format(BallTemplate());
    files[std::string(kCoinTemplate) + ".json"] = Format(CoinTemplate());
    for (const char* name : kBuffChannels)
        files["Events/" + std::string(name) + ".json"] = Format(json{{"type", "GameEvent"}});
}

}  // namespace contentgen
