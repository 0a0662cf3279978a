/*
 * Asks each of the ten classes listed for its static type and drops the result, since the call
 * matters only for registering the class. A class added to the folder needs its header included
 * above and a line of its own in this list.
 */
#include "shooter/RegisterTypes.h"

#include "shooter/BallController.h"
#include "shooter/BallPool.h"
#include "shooter/CameraController.h"
#include "shooter/CurrentLevelManager.h"
#include "shooter/InputController.h"
#include "shooter/JSONParce.h"
#include "shooter/PlayerController.h"
#include "shooter/StoneController.h"
#include "shooter/ToggleRagdoll.h"
#include "shooter/WallController.h"

namespace ringshot::shooter {

void RegisterTypes() {
    ZarvoGame::BallController::StaticType();
    ZarvoGame::BallPool::StaticType();
    ZarvoGame::CameraController::StaticType();
    ZarvoGame::CurrentLevelManager::StaticType();
    ZarvoGame::InputController::StaticType();
    ZarvoGame::JSONParce::StaticType();
    ZarvoGame::PlayerController::StaticType();
    ZarvoGame::StoneController::StaticType();
    ZarvoGame::ToggleRagdoll::StaticType();
    ZarvoGame::WallController::StaticType();
}

}  // namespace ringshot::shooter
