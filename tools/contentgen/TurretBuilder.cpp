/*
 * Builds the turret's object tree in a level document and wires it to its PlayerController. Build
 * makes a base and a body that carries the dome and the ports, then calls AddShooter once per
 * port, and each call appends a shooter, a hatch and a flash to three lists. The lists go to the
 * controller at the end, so entry i of each belongs to the same port, in opening order rather than
 * in order around the circle.
 */
#include "TurretBuilder.h"

#include "SceneLook.h"
#include "ShooterTemplates.h"

#include <cmath>
#include <numbers>
#include <string>

namespace contentgen {
namespace {

using C = ContentDocument;

// Opposite sides first, so the first few shooters already cover the field evenly.
constexpr int kOpeningOrder[TurretBuilder::kShooterCount] = {0, 3, 1, 4, 2, 5};
// A port sits this far from the middle of the body; its shooter slides out from it.
constexpr float kPortRadius = 0.42f;
// Open shooters rest here in their port (the opening tween ends at this depth), level with the
// balls' plane once the port's own height is added.
constexpr float kShooterDepth = 0.35f;
constexpr float kShooterHeight = 0.1f;
// Cancels kShooterHeight: -0.1 + 0.1 = 0, the height of the body's middle. If one changes, the
// other must follow, or the shooters leave the balls' plane.
constexpr float kPortHeight = -0.1f;

}  // namespace

// Returns the controller's id, so the caller can refer to it. ballParent must be an id from this
// same document, since it is stored as a reference.
Id TurretBuilder::Build(Id levelRoot, Id ballParent) {
    const Id turret = doc_.Object("Turret", levelRoot);
    const Id controller = doc_.Component(turret, "PlayerController");

    // Hangs on the turret rather than the body, so the body's punch does not move it. A cylinder
    // stands twice its middle size, so this one spans -0.39 to -0.21 and just overlaps the body's
    // underside at -0.22.
    const Id base = doc_.Object("Base", turret);
    doc_.Set(base, "position", {0, -0.3, 0});
    doc_.Component(base, "MeshRenderer", look::Mesh("Cylinder", {1.5, 0.09, 1.5}, look::kTurretDark, 0.6f));
    const Id baseRing = doc_.Object("BaseRing", base);
    doc_.Component(
        baseRing, "MeshRenderer",
        look::Glowing(look::Mesh("Torus", {1.2, 1.0, 1.2}, look::kTurretAccent, 0.35f), "#2B1A66"));

    // The body punches on a tap; the shooters and hatches ride on it.
    const Id body = doc_.Object("Body", turret);
    doc_.Component(body, "MeshRenderer", look::Mesh("Cylinder", {1.1, 0.22, 1.1}, look::kTurret, 0.3f));
    const Id band = doc_.Object("Band", body);
    doc_.Set(band, "position", {0, 0.05, 0});
    doc_.Component(band, "MeshRenderer", look::Mesh("Torus", {0.86, 0.7, 0.86}, look::kTurretAccent, 0.3f));

    // The dome turns a little with every tap; its studs show the spin.
    const Id dome = doc_.Object("Dome", body);
    doc_.Set(dome, "position", {0, 0.24, 0});
    doc_.Component(dome, "MeshRenderer",
                   look::Glowing(look::Mesh("Sphere", {0.72, 0.6, 0.72}, "#FF5C8A", 0.25f), "#5A1030"));
    // The studs sit a quarter turn apart: i = 0 lands at z = 0.25, i = 1 at x = 0.25.
    for (int i = 0; i < 4; ++i) {
        const Id stud = doc_.Object("Stud" + std::to_string(i + 1), dome);
        const float a = std::numbers::pi_v<float> * 0.5f * static_cast<float>(i);
        doc_.Set(stud, "position", {0.25f * std::sin(a), 0.16, 0.25f * std::cos(a)});
        doc_.Component(stud, "MeshRenderer",
                       look::Glowing(look::Mesh("Sphere", {0.14, 0.14, 0.14}, "#FFE066", 0.3f), "#5A4400"));
    }

    json shooters = json::array(), hatches = json::array(), flashes = json::array();
    // The order of these calls becomes the order of the lists: ports 1, 4, 2, 5, 3, 6, at 0, 180,
    // 60, 240, 120 and 300 degrees.
    for (int i = 0; i < kShooterCount; ++i) AddShooter(body, kOpeningOrder[i], shooters, hatches, flashes);

    // The lists must be complete before they are stored here, so this has to stay after the loop.
    doc_.SetField(controller, "listOfCanonParticles", flashes);
    doc_.SetField(controller, "listOfAllShootingTransform", shooters);
    doc_.SetField(controller, "listOfHatcTransform", hatches);
    doc_.SetField(controller, "mainTurret", C::Ref(body));
    doc_.SetField(controller, "visualBallTransform", C::Ref(dome));
    doc_.SetField(controller, "ballObject", C::Asset(kBallTemplate));
    doc_.SetField(controller, "ballPower", 10.0);
    doc_.SetField(controller, "spawnTransform", C::Ref(ballParent));
    doc_.SetField(controller, "startShootCoolDown", 1.5);
    doc_.SetField(controller, "endScale", {1.14, 1.2, 1.14});
    doc_.SetField(controller, "doTime", 0.06);
    return controller;
}

// Here index is the place around the circle, not the opening order. With six shooters, index 1
// gives 60 degrees, so x = 0.42 * 0.866 = 0.364 and z = 0.42 * 0.5 = 0.21. Zero degrees lies on
// +Z, which is why x takes the sine and z the cosine; swapping them would no longer agree with the
// port's yaw.
void TurretBuilder::AddShooter(Id body, int index, json& shooters, json& hatches, json& flashes) {
    const std::string n = std::to_string(index + 1);
    const float degrees = 360.0f * static_cast<float>(index) / kShooterCount;
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    // The port's +Z points away from the turret, so do its shooter's and the balls it fires.
    const Id port = doc_.Object("Port" + n, body);
    doc_.Set(port, "position", {kPortRadius * std::sin(a), kPortHeight, kPortRadius * std::cos(a)});
    doc_.Set(port, "rotation", {0, degrees, 0});

    const Id shooter = doc_.Object("Shooter" + n, port);
    doc_.Set(shooter, "position", {0, kShooterHeight, kShooterDepth});
    // Starts inactive, which also hides the muzzle and flash below it. The hatch is a sibling, so
    // it stays in view.
    doc_.Set(shooter, "active", false);
    doc_.Component(shooter, "MeshRenderer",
                   json{{"mesh", "Cylinder"},
                        {"color", look::kTurretAccent},
                        {"size", {0.24, 0.17, 0.24}},
                        {"rotation", {90, 0, 0}},
                        {"roughness", 0.3}});
    const Id muzzle = doc_.Object("Muzzle", shooter);
    // The barrel is turned to lie along Z and is 0.34 long, so its front end is at 0.17, where
    // this ring sits. The flash starts just past it, at 0.2.
    doc_.Set(muzzle, "position", {0, 0, 0.17});
    doc_.Component(muzzle, "MeshRenderer",
                   json{{"mesh", "Torus"},
                        {"color", look::kGold},
                        {"emission", look::kGoldGlow},
                        {"size", {0.26, 0.26, 0.26}},
                        {"rotation", {90, 0, 0}},
                        {"metallic", 0.5},
                        {"roughness", 0.3}});
    const Id flash = doc_.Object("Flash", shooter);
    doc_.Set(flash, "position", {0, 0, 0.2});
    // Emits nothing until it is played, and then gives one burst of 7 with no steady stream. The
    // cap of 30 leaves room for four overlapping bursts, 28 particles.
    const Id effect = doc_.Component(flash, "ParticleSystem",
                                     {{"duration", 0.1},
                                      {"looping", false},
                                      {"startLifetime", 0.16},
                                      {"startSpeed", 3.0},
                                      {"startSize", 0.2},
                                      {"startColor", "#FFF3B0"},
                                      {"playOnAwake", false},
                                      {"rateOverTime", 0.0},
                                      {"bursts", json::array({{{"time", 0.0}, {"count", 7}}})},
                                      {"shape", "Cone"},
                                      {"shapeRadius", 0.05},
                                      {"shapeAngle", 22.0},
                                      {"maxParticles", 30},
                                      {"sizeOverLifetime", true},
                                      {"sizeOverLifetimeStart", 1.0},
                                      {"sizeOverLifetimeEnd", 0.0}});

    // The hatch closes the port until its shooter opens; the opening flips it away.
    const Id hatch = doc_.Object("Hatch" + n, port);
    // Sits 0.42 + 0.14 = 0.56 from the body's middle, further in than the open shooter at 0.42 +
    // 0.35 = 0.77.
    doc_.Set(hatch, "position", {0, kShooterHeight, 0.14});
    doc_.Component(hatch, "MeshRenderer", look::Mesh("Cube", {0.3, 0.26, 0.06}, look::kTurretDark, 0.5f));

    // One push to each list per call keeps the three in step; leaving one out would pair later
    // shooters with the wrong hatch or flash.
    shooters.push_back(C::Ref(shooter));
    hatches.push_back(C::Ref(hatch));
    flashes.push_back(C::Ref(effect));
}

}  // namespace contentgen
