#include "IdleFixture.h"
#include "platform/scene/MeshRenderer.h"
#include "runner/Fader.h"
#include "utilities/RayCaster.h"

namespace engine::testing {
namespace {

using Game::Scripts::Play::Fader;
using ZarvoGame::Utilities::RayCaster;

class IdlePlayerFadeTest : public IdleFixture {};

// The player's ray runs from the camera towards it; scenery it meets fades through the runner
// kit's fader, and comes back once the ray is clear again.
TEST_F(IdlePlayerFadeTest, ScenerySeenThroughTheRayFadesAndComesBack) {
    IdlePlayer* player = MakePlayer();
    SceneObject* eye = world->Create("Eye");
    eye->GetTransform().SetPosition({0, 0, -10});
    auto* ray = eye->AddComponent<RayCaster>();
    ray->startTransform = &eye->GetTransform();
    ray->rayLength = 20.0f;
    ray->layerMask = ~0;
    ray->onRayEnter.AddCall(player, "OnRayEnter");
    ray->onRayExit.AddCall(player, "OnRayExit");
    player->rayCaster = ray;

    SceneObject* wall = world->Create("Wall");
    wall->GetTransform().SetPosition({0, 0, -5});
    wall->AddComponent<BoxCollider>()->SetSize({4, 4, 0.5f});
    auto* look = world->Create("Bricks", wall)->AddComponent<MeshRenderer>();
    wall->AddComponent<Fader>();
    world->Step();

    world->StepSeconds(1.1);
    EXPECT_NEAR(look->color.a, 0.2f, 1e-4f) << "the wall between the camera and the player fades";

    wall->GetTransform().SetPosition({20, 0, -5});  // out of the line of sight
    world->StepSeconds(1.1);
    EXPECT_NEAR(look->color.a, 1.0f, 1e-4f);

    // Scenery without a fader is left as it is.
    SceneObject* rock = world->Create("Rock");
    rock->GetTransform().SetPosition({0, 0, -5});
    rock->AddComponent<BoxCollider>()->SetSize({4, 4, 0.5f});
    auto* stone = world->Create("Stone", rock)->AddComponent<MeshRenderer>();
    world->StepSeconds(1.1);
    EXPECT_EQ(stone->color.a, 1.0f);
}

}  // namespace
}  // namespace engine::testing
