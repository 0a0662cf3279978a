#include "shooter/BallController.h"

#include "platform/content/TypeBuilder.h"

namespace ZarvoGame {

RS_DEFINE(BallController, "ZarvoGame") {}

void BallController::Start() {}
void BallController::FixedUpdate() {}
void BallController::OnCollisionEnter(const engine::Collision&) {}
void BallController::SetActiveCloser() {}
void BallController::OnBuffThreeIsTriggered() {}

}  // namespace ZarvoGame
