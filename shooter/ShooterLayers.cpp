/*
 * Names the three layers and turns off contact for ball with ball, ball with debris and debris
 * with brick, leaving ball with brick untouched.
 */
#include "shooter/ShooterLayers.h"

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

namespace ZarvoGame::ShooterLayers {

void Configure() {
    engine::LayerMask::SetLayerName(Ball, "Ball");
    engine::LayerMask::SetLayerName(Debris, "Debris");
    engine::LayerMask::SetLayerName(Brick, "Brick");
    engine::Physics::IgnoreLayerCollision(Ball, Ball);
    engine::Physics::IgnoreLayerCollision(Ball, Debris);
    engine::Physics::IgnoreLayerCollision(Debris, Brick);
}

}  // namespace ZarvoGame::ShooterLayers
