/*
 * Sends moving bodies through trigger pick-ups in a stepped physics world and checks what arrives
 * in the CollectibleManager. When a body tagged Player enters the trigger, the pick-up adds its
 * value, the change is raised once and the pick-up is destroyed; bodies with the other tags tried
 * here pass through without effect. The remaining tests cover the item definition a pick-up finds
 * in its first frame and the settings a copy keeps.
 */
#include "CollectiblesFixture.h"
#include "platform/content/Instantiate.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "runner/Collectible.h"

#include <string>

namespace engine::testing {
namespace {

using Game::Scripts::Play::Collectibles::Collectible;

class CollectibleTest : public CollectiblesFixture {
protected:
    // At 5 units a second a runner moves 0.1 units per step, far less than the trigger's radius of
    // 0.5, so it cannot jump over a gem between two steps.
    static constexpr double kStep = 0.02;

    /// A gem worth `value` with a trigger, in the path of a runner.
    Collectible* PickUp(int value, const glm::vec3& position = {2, 0, 0}) {
        SceneObject* gem = world.Create("Gem");
        gem->GetTransform().SetPosition(position);
        auto* trigger = gem->AddComponent<SphereCollider>();
        trigger->SetRadius(0.5f);
        trigger->SetIsTrigger(true);
        auto* collectible = gem->AddComponent<Collectible>();
        // Set before the world steps, because the pick-up looks up its item by this type in its
        // first frame.
        collectible->type = ItemType::CollectibleType1;
        collectible->valueOfCollectible = value;
        return collectible;
    }
    /// A body tagged `tag` moving along +X from the origin.
    SceneObject* Runner(const std::string& tag) {
        SceneObject* runner = world.Create("Runner");
        runner->SetTag(tag);
        runner->AddComponent<SphereCollider>()->SetRadius(0.25f);
        auto* body = runner->AddComponent<Rigidbody>();
        // Gravity would pull the body off the X axis and below the gems.
        body->SetUseGravity(false);
        body->SetVelocity({5, 0, 0});
        return runner;
    }
};

TEST_F(CollectibleTest, OnlyThePlayerPicksUpAndThePickUpGoesAway) {
    struct Case {
        const char* tag;
        bool picked;
    };
    for (const Case c : {Case{"Player", true}, Case{"Obstacle", false}, Case{"Untagged", false}}) {
        CollectibleManager* manager = Manager(world);
        // Amount and raise count are read anew in each round, so the checks compare differences
        // and do not depend on earlier rounds.
        const float before = manager->GetCollectibleType1Amount();
        const int raisesBefore = changes.raised;
        // A Ref turns false once its object is destroyed; a plain pointer would dangle after the
        // pick-up.
        Ref<Collectible> gem = PickUp(3);
        SceneObject* runner = Runner(c.tag);
        // 40 steps of 0.02 s at speed 5 cover 4 units, beyond the trigger's far edge at 2.5.
        world.Step(40, kStep);  // passes x = 2 at 5 units a second

        EXPECT_GT(runner->GetTransform().position().x, 3.0f) << c.tag << ": a trigger does not stop it";
        EXPECT_EQ(manager->GetCollectibleType1Amount(), before + (c.picked ? 3.0f : 0.0f)) << c.tag;
        EXPECT_EQ(changes.raised, raisesBefore + (c.picked ? 1 : 0)) << c.tag;
        EXPECT_EQ(static_cast<bool>(gem), !c.picked) << c.tag;
        // Clears the runner and a gem nobody took, which would otherwise still be in the path of
        // the next round.
        Object::DestroyImmediate(runner);
        if (Collectible* left = gem.Get()) Object::DestroyImmediate(&left->GetSceneObject());
    }
}

TEST_F(CollectibleTest, EachPickUpAddsItsOwnValueOnce) {
    CollectibleManager* manager = Manager(world);
    PickUp(2, {1.5f, 0, 0});
    PickUp(5, {3.5f, 0, 0});
    Runner("Player");
    // Covers 6 units. The triggers span 1 to 2 and 3 to 4, so the runner meets them one after the
    // other and the values add up to 2 + 5 = 7.
    world.Step(60, kStep);
    EXPECT_EQ(manager->GetCollectibleType1Amount(), 7.0f);
    EXPECT_EQ(changes.raised, 2);
}

TEST_F(CollectibleTest, FindsItsItemDefinitionByTypeValue) {
    Manager(world);
    Collectible* gem = PickUp(1, {0, 5, 0});
    Collectible* nothing = PickUp(1, {0, -5, 0});
    nothing->type = ItemType::None;
    Collectible* unknown = PickUp(1, {0, 9, 0});
    // The type's number serves as the index into the manager's item list, so a number beyond its
    // end must leave the reference empty.
    unknown->type = static_cast<ItemType>(2);  // past the end of the list
    world.Step();
    EXPECT_EQ(gem->collectableItem.Get(), gemItem);
    EXPECT_EQ(nothing->collectableItem.Get(), noneItem);
    EXPECT_FALSE(unknown->collectableItem);
}

TEST_F(CollectibleTest, ACopiedPickUpKeepsItsSettings) {
    Collectible* original = PickUp(4);
    // Changed on the original before copying, so the copy has to take the current value.
    original->factorType = CollectibleItem::FactorType::Negative;
    SceneObject* copy = Instantiate(original->GetSceneObject());
    auto* copied = copy->GetComponent<Collectible>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->type, ItemType::CollectibleType1);
    EXPECT_EQ(copied->factorType, CollectibleItem::FactorType::Negative);
    EXPECT_EQ(copied->valueOfCollectible, 4);
}

}  // namespace
}  // namespace engine::testing
