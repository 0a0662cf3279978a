#pragma once
// Bricks and rings built in code, the way the level templates lay them out: a brick's own object
// carries its WallController and is what a break hides; its points label is a child; its hit
// effect and floating money text are siblings on the ring, so they outlive the final strike.
// Works on live objects and inside a template's prototype alike.

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/TextLabel.h"
#include "shooter/CurrentLevelManager.h"
#include "shooter/WallController.h"

#include <string>
#include <vector>

namespace engine::testing {

/// Local heights the money text rises between.
constexpr float kMoneyTextStart = 0.5f;
constexpr float kMoneyTextEnd = 1.5f;

/// A plain brick of `points` points under `ring`; `withLabel` false leaves it without a points label.
inline ZarvoGame::WallController* AddBrick(Transform& ring, const std::string& name, int points,
                                           bool withLabel = true) {
    SceneObject* object = SceneObject::Create(name, &ring);
    auto* wall = object->AddComponent<ZarvoGame::WallController>();
    wall->healthCount = points;
    wall->maxHealthCount = points;
    wall->mainObject = &object->GetTransform();
    if (withLabel)
        wall->healthText =
            SceneObject::Create(name + " Points", &object->GetTransform())->AddComponent<TextLabel>();
    SceneObject* money = SceneObject::Create(name + " Money", &ring);
    money->GetTransform().SetLocalPosition({0.0f, kMoneyTextStart, 0.0f});
    wall->moneyText = money->AddComponent<TextLabel>();
    wall->startPosY = kMoneyTextStart;
    wall->endPosY = kMoneyTextEnd;
    wall->particles = SceneObject::Create(name + " Hit", &ring)->AddComponent<ParticleSystem>();
    return wall;
}

/// Gives `level` rings of plain bricks (`bricksPerRing[r]` bricks of `points` points in ring r),
/// each listed for the win, in its camera ring and in its ring of the map.
inline std::vector<std::vector<ZarvoGame::WallController*>> AddRings(ZarvoGame::CurrentLevelManager& level,
                                                                     const std::vector<int>& bricksPerRing,
                                                                     int points = 3) {
    std::vector<std::vector<ZarvoGame::WallController*>> rings;
    for (std::size_t r = 0; r < bricksPerRing.size(); ++r) {
        SceneObject* ring = SceneObject::Create("Ring " + std::to_string(r), &level.GetTransform());
        ZarvoGame::ListOfCameraLayers cameraRing;
        ZarvoGame::Layers mapRing;
        std::vector<ZarvoGame::WallController*>& bricks = rings.emplace_back();
        for (int b = 0; b < bricksPerRing[r]; ++b) {
            ZarvoGame::WallController* wall = AddBrick(
                ring->GetTransform(), "Brick " + std::to_string(r) + "." + std::to_string(b), points);
            bricks.push_back(wall);
            level.listOfWallControllers.emplace_back(wall);
            cameraRing.listOfBricks.emplace_back(wall);
            mapRing.listOfLayerBricks.emplace_back(wall);
        }
        level.listOfCameraLayerslist.push_back(cameraRing);
        level.maps.listOfLayers.push_back(mapRing);
    }
    return rings;
}

}  // namespace engine::testing
