// The shipped third-person plaza in-process: the camera's volume fades the wall it passes into.
#include "HeadlessGame.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/time/Time.h"
#include "runner/Fader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace ringshot::testing {
namespace {

float AlphaOf(const std::string& wall) {
    engine::SceneObject* object = engine::SceneObject::Find(wall);
    const auto* renderer = object ? object->GetComponent<engine::MeshRenderer>() : nullptr;
    return renderer ? renderer->color.a : -1.0f;
}

TEST(ThirdPersonPlaza, TheWallBetweenCameraAndHeroFadesAndComesBackWhenTheHeroWalksAway) {
    engine::testing::TempFolder data;
    HeadlessGame::Setup setup;
    setup.dataDir = data.path();
    setup.scene = "ThirdPersonDemo";
    HeadlessGame game(setup);
    ASSERT_TRUE(game.ok());
    game.StepSeconds(1.0);
    // The hero starts near the south wall (Wall1), with the camera's volume reaching over it.
    EXPECT_LT(AlphaOf("Wall1"), 0.5f) << "faded";
    EXPECT_FLOAT_EQ(AlphaOf("Wall4"), 1.0f) << "the far wall stays";
    // Walk north, away from it: the stick pushed up and held.
    game.input().Drag(engine::Time::frameCount() + 1, {0.5f, 0.4f}, {0.5f, 0.55f}, 240);
    game.StepSeconds(4.0);
    EXPECT_FLOAT_EQ(AlphaOf("Wall1"), 1.0f) << "opaque again";
}

}  // namespace
}  // namespace ringshot::testing
