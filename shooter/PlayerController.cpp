#include "shooter/PlayerController.h"

#include "platform/content/TypeBuilder.h"

namespace ZarvoGame {

RS_DEFINE(PlayerController, "ZarvoGame") {}

void PlayerController::OnEnable() {}
void PlayerController::OnDisable() {}
void PlayerController::Start() {}
void PlayerController::Update() {}
void PlayerController::LevelStart() {}
void PlayerController::Shot() {}
engine::SceneObject* PlayerController::GetBall() { return nullptr; }
void PlayerController::SummoningBullets() {}
void PlayerController::ResetScale() {}
void PlayerController::OnInputChanged(float, float) {}
void PlayerController::UpgradeOne() {}
void PlayerController::UpgradeTwo() {}
void PlayerController::UpgradeThree() {}
void PlayerController::ResetPreferences() {}
void PlayerController::PrepareBuffs() {}
void PlayerController::TarretBufOpener() {}
void PlayerController::InfinityBallOpener() {}
engine::Routine PlayerController::ShootingTimer() { co_return; }
engine::Routine PlayerController::InfinityWait() { co_return; }
engine::Routine PlayerController::HatcCloser(engine::Ref<engine::Transform>) { co_return; }
BallController* PlayerController::CreateInfinityBall(engine::Transform&) { return nullptr; }
void PlayerController::SpeedUp() {}
void PlayerController::SlowDown() {}

}  // namespace ZarvoGame
