/*
 * Checks searches through a transform hierarchy and rotations that face towards or away from a
 * target. The search tests build small trees through the fixture and compare addresses, because
 * several objects share a name on purpose. The rotation tests turn a unit vector by the result and
 * compare directions, which avoids the two signs a quaternion may have for one rotation. The Get
 * functions return a rotation and leave the transform alone, while LookAt and LookAwayFrom apply
 * it.
 */
#include "utilities/TransformExtensions.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneObject;
using engine::Transform;
using ZarvoGame::Utilities::Extensions::TransformExtensions;

class TransformExtensionsTest : public ::testing::Test {
protected:
    SceneObject* Make(const std::string& name, SceneObject* parent = nullptr) {
        return world.Create(name, parent);
    }
    engine::testing::TestWorld world;
};

// B is created before the direct X, so a depth-first search would reach the X under B first. Level
// by level, the direct child wins.
TEST_F(TransformExtensionsTest, BreadthFirstSearchPrefersTheShallowestMatch) {
    SceneObject* a = Make("A");
    SceneObject* b = Make("B", a);
    SceneObject* deepX = Make("X", b);
    SceneObject* directX = Make("X", a);
    Transform& root = a->GetTransform();
    EXPECT_EQ(TransformExtensions::FindDeepComponentInChildren(root, "X"), &directX->GetTransform());
    EXPECT_EQ(TransformExtensions::FindDeepComponentInChildren(b->GetTransform(), "X"),
              &deepX->GetTransform());
    EXPECT_EQ(TransformExtensions::FindDeepComponentInChildren(root, "A"), &root)
        << "the parent itself comes first";
    EXPECT_EQ(TransformExtensions::FindDeepComponentInChildren(root, "x"), nullptr)
        << "names are case-sensitive";
    EXPECT_EQ(TransformExtensions::FindDeepComponentInChildren(root, "Z"), nullptr);
}

// Five objects are called X, yet two are reported. Child X matches at once and its subtree is
// skipped; child Y gives the X below Mid and stops there, so the one under Deeper is left out; Z
// gives nothing.
TEST_F(TransformExtensionsTest, EachDirectChildGivesAtMostOneMatch) {
    SceneObject* parent = Make("X");  // never its own result
    SceneObject* x = Make("X", parent);
    Make("X", x);  // under a matching child: not searched
    SceneObject* y = Make("Y", parent);
    SceneObject* mid = Make("Mid", y);
    SceneObject* grandX = Make("X", mid);
    Make("X", Make("Deeper", grandX));
    Make("Z", parent);
    const auto found = TransformExtensions::FindDeepComponentsInChildren(parent->GetTransform(), "X");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], &x->GetTransform());
    EXPECT_EQ(found[1], &grandX->GetTransform());
}

TEST_F(TransformExtensionsTest, ChildrenAreTheDirectOnesInOrder) {
    SceneObject* lonely = Make("Lonely");
    EXPECT_TRUE(TransformExtensions::GetChildren(lonely->GetTransform()).empty());
    SceneObject* p = Make("P");
    SceneObject* c1 = Make("C1", p);
    // A grandchild, there to show that the result does not descend below the first level.
    Make("G", c1);
    SceneObject* c2 = Make("C2", p);
    EXPECT_EQ(TransformExtensions::GetChildren(p->GetTransform()),
              (std::vector<Transform*>{&c1->GetTransform(), &c2->GetTransform()}));
}

TEST_F(TransformExtensionsTest, FacingTowardsAndAwayUsesWorldUp) {
    SceneObject* self = Make("Self");
    // The target lies 3 units along +x from here, so facing it means a forward of (1, 0, 0) and
    // facing away (-1, 0, 0).
    self->GetTransform().SetPosition({1, 0, 1});
    SceneObject* target = Make("Target");
    target->GetTransform().SetPosition({4, 0, 1});
    Transform& t = self->GetTransform();

    const glm::quat towards = TransformExtensions::GetLookAtRotation(t, *target);
    const glm::vec3 forward = towards * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR((towards * glm::vec3(0, 1, 0)).y, 1.0f, 1e-5f) << "up stays up";
    // Two unit vectors have a dot product of 1 when they point the same way, so the object and
    // transform overloads must agree on the direction.
    EXPECT_NEAR(
        glm::dot(TransformExtensions::GetLookAtRotation(t, target->GetTransform()) * glm::vec3(0, 0, 1),
                 forward),
        1.0f, 1e-5f);
    EXPECT_NEAR((TransformExtensions::GetLookAwayFromRotation(t, glm::vec3(4, 0, 1)) * glm::vec3(0, 0, 1)).x,
                -1.0f, 1e-5f);

    TransformExtensions::LookAt(t, *target);
    EXPECT_NEAR(t.forward().x, 1.0f, 1e-5f);
    TransformExtensions::LookAwayFrom(t, *target);
    EXPECT_NEAR(t.forward().x, -1.0f, 1e-5f);
    // This target is 4 units ahead along +z, so looking away from it gives -z, whatever direction
    // the previous call left behind.
    TransformExtensions::LookAwayFrom(t, glm::vec3(1, 0, 5));
    EXPECT_NEAR(t.forward().z, -1.0f, 1e-5f);
}

TEST_F(TransformExtensionsTest, LookingAwayFromATargetStraightBehindKeepsTheForwardDirection) {
    Transform& t = Make("Self")->GetTransform();
    t.SetPosition({2, 1, -3});
    t.SetEulerAngles({0, 30, 0});
    const glm::vec3 before = t.forward();
    // The target is 5 units behind along the current forward, so turning away from it should
    // change nothing.
    const glm::quat away = TransformExtensions::GetLookAwayFromRotation(t, t.position() - 5.0f * before);
    EXPECT_NEAR(glm::dot(away * glm::vec3(0, 0, 1), before), 1.0f, 1e-5f);
}

TEST_F(TransformExtensionsTest, DegenerateDirectionsGiveNoInvalidRotation) {
    Transform& t = Make("Self")->GetTransform();
    t.SetEulerAngles({0, 40, 0});
    // The direction is parallel to world up, where the usual cross product of the two is zero and
    // normalising it would give NaN.
    const glm::quat up = TransformExtensions::GetLookAtRotation(t, glm::vec3(0, 7, 0));
    EXPECT_NEAR((up * glm::vec3(0, 0, 1)).y, 1.0f, 1e-5f) << "straight up";
    EXPECT_FALSE(std::isnan(up.w));
    const glm::quat same = TransformExtensions::GetLookAtRotation(t, t.position());
    // The w component comes first in this constructor, so this is the identity rotation.
    EXPECT_EQ(same, glm::quat(1, 0, 0, 0));
    SceneObject* onTop = Make("OnTop");
    const glm::quat before = t.rotation();
    // The new object sits at the origin, just as this transform does. LookAt must keep the 40
    // degree turn here and not apply the identity returned above, which would bring the dot
    // product down to cos 20°, about 0.94.
    TransformExtensions::LookAt(t, *onTop);
    EXPECT_NEAR(glm::dot(t.rotation(), before), 1.0f, 1e-6f) << "a target at our own position turns nothing";
}

}  // namespace
