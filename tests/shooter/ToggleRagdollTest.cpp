/*
 * Checks the switch from an animated figure to a falling one. While animated, one large collider
 * stands for the whole figure and the limbs are kinematic with their colliders off.
 * RagdollActive() turns all of that round in one call, and the physics steps that follow show
 * whether the limbs fall and land.
 */
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "shooter/ToggleRagdoll.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using ZarvoGame::ToggleRagdoll;

/// A standing figure: one collider for the whole, two kinematic limbs whose colliders are off.
struct Figure {
    explicit Figure(TestWorld& world) {
        SceneObject* ground = world.Create("Ground");
        ground->AddComponent<BoxCollider>()->SetSize({20, 0.2f, 20});
        SceneObject* root = world.Create("Figure");
        ragdoll = root->AddComponent<ToggleRagdoll>();
        whole = root->AddComponent<BoxCollider>();
        // The box reaches from y = 0 to y = 2 and encloses both limbs, so it has to go off when
        // theirs come on, or they would start out inside it.
        whole->SetSize({1, 2, 1});
        whole->SetCenter({0, 1, 0});
        ragdoll->mainCol = whole;
        // The head comes first, so limbs[0] is the upper one. At 0.6 high the boxes span 1.3 to
        // 1.9 and 0.5 to 1.1 and do not overlap at the start.
        for (float y : {1.6f, 0.8f}) {
            SceneObject* limb = world.Create("Limb", root);
            limb->GetTransform().SetPosition({0, y, 0});
            auto* body = limb->AddComponent<Rigidbody>();
            body->SetIsKinematic(true);
            auto* collider = limb->AddComponent<BoxCollider>();
            collider->SetSize({0.4f, 0.6f, 0.4f});
            collider->SetEnabled(false);
            ragdoll->listOfBodies.push_back(body);
            ragdoll->listOfColliders.push_back(collider);
            limbs.push_back(limb);
        }
    }
    ToggleRagdoll* ragdoll = nullptr;
    BoxCollider* whole = nullptr;
    std::vector<SceneObject*> limbs;
};

TEST(ToggleRagdoll, TheFigureCollapsesOnceAndASecondCallChangesNothing) {
    TestWorld world;
    Figure figure(world);
    // Half a second of gravity must not move a kinematic limb; without this check a limb that was
    // falling all along would pass too.
    world.StepSeconds(0.5);
    EXPECT_NEAR(figure.limbs[0]->GetTransform().position().y, 1.6f, 1e-4f) << "animated: held in place";

    figure.ragdoll->RagdollActive();
    // Called twice on purpose: the method sets a state and does not flip it, so the second call
    // must not bring back the animated one.
    figure.ragdoll->RagdollActive();
    EXPECT_FALSE(figure.whole->enabled());
    for (const auto& body : figure.ragdoll->listOfBodies) EXPECT_FALSE(body->isKinematic());
    for (const auto& collider : figure.ragdoll->listOfColliders) EXPECT_TRUE(collider->enabled());
    // A free fall of 1.5 s covers about 11 m, so a head still above zero was stopped by a
    // collision.
    world.StepSeconds(1.5);
    EXPECT_LT(figure.limbs[0]->GetTransform().position().y, 1.0f) << "the head fell";
    EXPECT_GT(figure.limbs[0]->GetTransform().position().y, 0.0f) << "onto the ground, not through it";
}

TEST(ToggleRagdoll, WithEmptyListsOnlyTheWholeColliderGoesOff) {
    TestWorld world;
    SceneObject* root = world.Create("Figure");
    auto* ragdoll = root->AddComponent<ToggleRagdoll>();
    auto* whole = root->AddComponent<BoxCollider>();
    ragdoll->mainCol = whole;
    // With no bodies or colliders listed the loops have nothing to do, and the call must still
    // reach the main collider.
    ragdoll->RagdollActive();
    EXPECT_FALSE(whole->enabled());
}

}  // namespace
}  // namespace engine::testing
