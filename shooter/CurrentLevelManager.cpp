#include "shooter/CurrentLevelManager.h"

#include "platform/content/TypeBuilder.h"
#include "shooter/PlayerController.h"
#include "shooter/WallController.h"

namespace ZarvoGame {

void ListOfCameraLayers::Describe(engine::RecordFields<ListOfCameraLayers>& r) {
    r.Field("listOfBricks", &ListOfCameraLayers::listOfBricks);
}
void Layers::Describe(engine::RecordFields<Layers>& r) { r.Field("listOfLayerBricks", &Layers::listOfLayerBricks); }
void Maps::Describe(engine::RecordFields<Maps>& r) { r.Field("listOfLayers", &Maps::listOfLayers); }
void Bricks::Describe(engine::RecordFields<Bricks>& r) {
    r.Field("isBroken", &Bricks::isBroken).Field("brickTransform", &Bricks::brickTransform).Field("brickCount", &Bricks::brickCount);
}

RS_DEFINE(CurrentLevelManager, "ZarvoGame") {}

void CurrentLevelManager::Awake() {}
void CurrentLevelManager::Start() {}
void CurrentLevelManager::WinControl(WallController*) {}
void CurrentLevelManager::LevelSaveLoad() {}
void CurrentLevelManager::SaveStart() {}
void CurrentLevelManager::CopyBricksToRecord() {}

}  // namespace ZarvoGame
