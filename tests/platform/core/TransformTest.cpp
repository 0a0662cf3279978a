/*
 * Checks how a scene object's position, rotation and scale combine with those of its ancestors. A
 * test builds a small hierarchy in a TestWorld, changes one transform and reads world values back
 * from another, with expected numbers that can be worked out by hand. The cases cover the axis
 * convention, reparenting with and without keeping the world pose, the change stamp as a sign of
 * movement above, and the active state inherited from a parent.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

namespace engine::testing {
namespace {

// The tolerance is absolute and applies to each component on its own. A mismatch prints both
// vectors and lets the test run on.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, eps)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

TEST(Transform, AxesFollowTheLeftHandedConventionAndEulerOrder) {
    TestWorld world;
    Transform& t = world.Create("T")->GetTransform();
    ExpectNear(t.forward(), {0, 0, 1});
    t.SetEulerAngles({0, 90, 0});
    ExpectNear(t.forward(), {1, 0, 0});  // turning right about Y brings +Z to +X
    ExpectNear(t.right(), {0, 0, -1});
    t.SetEulerAngles({-90, 0, 0});
    ExpectNear(t.forward(), {0, 1, 0});
    // Z first, then X, then Y: the same angles in another order give another pose.
    t.SetEulerAngles({30, 45, 60});
    // Reading the angles back goes through the stored rotation, so the tolerance is ten times
    // wider than the default.
    ExpectNear(t.eulerAngles(), {30, 45, 60}, 1e-3f);
    // The rightmost factor acts first: 60 degrees about Z, then 30 about X, then 45 about Y.
    const glm::quat expected = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)) *
                               glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 0, 1));
    // A quaternion and its negative describe the same rotation, so a dot product of -1 is as good
    // as 1.
    EXPECT_NEAR(std::abs(glm::dot(t.rotation(), expected)), 1.0f, 1e-5f);
}

TEST(Transform, ParentingKeepsWorldPoseOrLocalPoseAsAsked) {
    TestWorld world;
    Transform& parent = world.Create("Parent")->GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});

    Transform& kept = world.Create("Kept")->GetTransform();
    kept.SetPosition({1, 2, 3});
    kept.SetParent(&parent, true);
    ExpectNear(kept.position(), {1, 2, 3});
    // The parent is scaled by 2, so keeping the world size means the local scale has to become
    // 0.5.
    ExpectNear(kept.lossyScale(), {1, 1, 1});

    Transform& local = world.Create("Local")->GetTransform();
    local.SetPosition({0, 0, 1});
    local.SetParent(&parent, false);
    ExpectNear(local.localPosition(), {0, 0, 1});
    ExpectNear(local.position(), {12, 0, 0});  // scaled 2, turned to +X, offset by 10

    parent.SetPosition({0, 0, 0});  // children follow their parent
    ExpectNear(local.position(), {2, 0, 0});
    ExpectNear(parent.InverseTransformPoint(local.position()), local.localPosition());

    EXPECT_EQ(parent.childCount(), 2);
    EXPECT_EQ(parent.Find("Local"), &local);
    EXPECT_TRUE(local.IsChildOf(parent));
    parent.SetParent(&local);  // a cycle is refused
    EXPECT_EQ(parent.parent(), nullptr);
}

TEST(Transform, ChangeStampMovesWithAncestors) {
    TestWorld world;
    Transform& parent = world.Create("P")->GetTransform();
    Transform& child = world.Create("C", &parent.GetSceneObject())->GetTransform();
    // The child itself is not touched below; its stamp has to grow because its parent turned.
    const auto before = child.changeStamp();
    parent.Rotate({0, 10, 0});
    EXPECT_GT(child.changeStamp(), before);
}

TEST(Transform, ADescendantsWorldPoseFollowsEveryMoveAboveItAfterBeingRead) {
    TestWorld world;
    Transform& ring = world.Create("Ring")->GetTransform();
    Transform& brick = world.Create("Brick", &ring.GetSceneObject())->GetTransform();
    Transform& shape = world.Create("Shape", &brick.GetSceneObject())->GetTransform();
    Transform& other = world.Create("Other")->GetTransform();
    brick.SetLocalPosition({0, 0, 3});
    shape.SetLocalPosition({1, 0, 0});
    ExpectNear(shape.position(), {1, 0, 3});  // read once, so the caches are filled

    const auto stamp = shape.changeStamp();
    other.SetPosition({5, 5, 5});  // a move elsewhere leaves this branch as it was
    EXPECT_EQ(shape.changeStamp(), stamp);
    ExpectNear(shape.position(), {1, 0, 3});

    ring.SetEulerAngles({0, 90, 0});
    ring.SetLocalScale({2, 2, 2});
    EXPECT_GT(shape.changeStamp(), stamp);
    // (1, 0, 3) doubles to (2, 0, 6), then the quarter turn takes +Z to +X and +X to -Z, giving
    // (6, 0, -2).
    ExpectNear(shape.position(), {6, 0, -2});
    ExpectNear(shape.forward(), {1, 0, 0});
    ExpectNear(shape.lossyScale(), {2, 2, 2});

    brick.SetParent(&other, false);  // the old ancestors no longer count, the new ones do
    // The local offsets still add up to (1, 0, 3), now without the ring's turn and scale and moved
    // by (5, 5, 5).
    ExpectNear(shape.position(), {6, 5, 8});
    ExpectNear(shape.forward(), {0, 0, 1});
    ExpectNear(shape.lossyScale(), {1, 1, 1});
    const auto moved = shape.changeStamp();
    ring.Rotate({0, 10, 0});
    EXPECT_EQ(shape.changeStamp(), moved);
    other.SetLocalScale({3, 3, 3});
    // The offset (1, 0, 3) triples to (3, 0, 9) before (5, 5, 5) is added.
    ExpectNear(shape.position(), {8, 5, 14});
    ExpectNear(shape.lossyScale(), {3, 3, 3});
}

TEST(Transform, ReparentingUnderAnInactiveParentDeactivatesInHierarchy) {
    TestWorld world;
    SceneObject* parent = world.Create("P");
    parent->SetActive(false);
    SceneObject* child = world.Create("C");
    EXPECT_TRUE(child->activeInHierarchy());
    child->GetTransform().SetParent(&parent->GetTransform());
    EXPECT_FALSE(child->activeInHierarchy());
    // The child becomes active again without a SetActive call, so the parent's state never
    // overwrote its own.
    child->GetTransform().SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
}

}  // namespace
}  // namespace engine::testing
