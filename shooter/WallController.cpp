#include "shooter/WallController.h"

#include "platform/content/TypeBuilder.h"

namespace ZarvoGame {

RS_DEFINE(WallController, "ZarvoGame") {}

WallController::Kind WallController::kind() const { return Kind::Plain; }
void WallController::Start() {}
void WallController::Update() {}
void WallController::BallHit() {}
void WallController::CoinHit() {}
void WallController::StoneHit() {}
void WallController::BuffHit() {}
void WallController::MoneyHit() {}
void WallController::Die() {}
void WallController::ResetScale() {}
void WallController::SetActiveCloserForText() {}
void WallController::OnBuffOneIsTriggered() {}
engine::Routine WallController::Destroyer(engine::Ref<engine::SceneObject>) { co_return; }
engine::Routine WallController::Income() { co_return; }

}  // namespace ZarvoGame
