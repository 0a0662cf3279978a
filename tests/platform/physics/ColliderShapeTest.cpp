/*
 * Measures colliders from outside by casting rays at them and comparing the hit distances with
 * sizes worked out by hand. One test runs a table of shapes, centres and scales; the other changes
 * a single box step by step. No physics step runs between a change and the next ray, so queries
 * must see new sizes, centres and poses right away.
 */
#include "PhysicsScene.h"

#include "platform/physics/CapsuleCollider.h"

#include <functional>

namespace engine::testing {
namespace {

class ColliderShapeTest : public PhysicsScene {};

// Each case builds one collider at the origin and casts rays at it from 10 units away along
// the three axes: the distances to its surface give its size along each axis.
TEST_F(ColliderShapeTest, SizesCentresAndScaleShapeTheColliders) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> build;
        glm::vec3 scale;
        glm::vec3 halfExtent;  // surface distance from the origin along +x, +y, +z
    };
    const Case cases[] = {
        {"box",
         [](SceneObject& o) {
             o.AddComponent<BoxCollider>()->SetSize({2, 4, 6});
         },
         {1, 1, 1},
         {1, 2, 3}},
        {"scaled box",
         [](SceneObject& o) {
             // Half of (2, 4, 6) is (1, 2, 3), and scaling each axis by (2, 0.5, 1) gives (2, 1,
             // 3).
             o.AddComponent<BoxCollider>()->SetSize({2, 4, 6});
         },
         {2, 0.5f, 1},
         {2, 1, 3}},
        {"negative scale",
         [](SceneObject& o) {
             // Only the magnitude of the scale counts: a half size of 1 at scale -2 reaches 2.
             o.AddComponent<BoxCollider>()->SetSize({2, 2, 2});
         },
         {-2, 1, 1},
         {2, 1, 1}},
        {"sphere",
         [](SceneObject& o) { o.AddComponent<SphereCollider>()->SetRadius(1.5f); },
         {1, 1, 1},
         {1.5f, 1.5f, 1.5f}},
        {"sphere takes the largest axis",
         [](SceneObject& o) { o.AddComponent<SphereCollider>()->SetRadius(1); },
         {1, 3, 2},
         {3, 3, 3}},
        {"box centre",
         [](SceneObject& o) {
             auto* b = o.AddComponent<BoxCollider>();
             b->SetSize({2, 2, 2});
             // The centre is scaled along with the size: on z it moves to 2, and the half size of
             // 2 puts the surface at 4.
             b->SetCenter({0, 0, 1});
         },
         {1, 1, 2},
         {1, 1, 4}},
        {"capsule along y",
         [](SceneObject& o) {
             auto* c = o.AddComponent<CapsuleCollider>();
             c->SetRadius(0.5f);
             // The height includes both round ends, so the capsule reaches 1.5 up and not 1.5 plus
             // the radius.
             c->SetHeight(3);
         },
         {1, 1, 1},
         {0.5f, 1.5f, 0.5f}},
        {"capsule along x, scaled",
         [](SceneObject& o) {
             auto* c = o.AddComponent<CapsuleCollider>();
             c->SetRadius(0.5f);
             c->SetHeight(3);
             c->SetDirection(0);
         },
         {2, 1, 3},
         {3.0f, 1.5f, 1.5f}},  // radius by the larger other axis, height by its own
        {"short capsule is a sphere",
         [](SceneObject& o) {
             auto* c = o.AddComponent<CapsuleCollider>();
             c->SetRadius(1);
             // A height below twice the radius leaves no straight part, and the radius of 1
             // decides the size on each axis.
             c->SetHeight(0.5f);
             c->SetDirection(2);
         },
         {1, 1, 1},
         {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = world.Create(c.name);
        // The scale is in place before the collider is added, so the shape has to pick it up when
        // it is created.
        o->GetTransform().SetLocalScale(c.scale);
        c.build(*o);
        for (int axis = 0; axis < 3; ++axis) {
            glm::vec3 direction(0.0f);
            direction[axis] = -1.0f;
            // The direction points back along the axis, so the ray starts at +10 and meets the
            // positive side, the one an offset centre pushes outwards.
            const auto hit = Physics::Raycast(-10.0f * direction, direction);
            // Stops the test on a miss, since the hit is dereferenced next.
            ASSERT_TRUE(hit) << "axis " << axis;
            EXPECT_NEAR(10.0f - hit->distance, c.halfExtent[axis], 2e-3f) << "axis " << axis;
        }
        // Removed at once, otherwise the next case's rays could hit this shape.
        Object::DestroyImmediate(o);
    }
}

TEST_F(ColliderShapeTest, ResizingAndMovingTheCentreTakeEffect) {
    SceneObject* o = world.Create("Box");
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize({2, 2, 2});
    EXPECT_NEAR(Physics::Raycast({10, 0, 0}, {-1, 0, 0})->distance, 9.0f, 1e-3f);
    box->SetSize({4, 2, 2});
    EXPECT_NEAR(Physics::Raycast({10, 0, 0}, {-1, 0, 0})->distance, 8.0f, 1e-3f);
    // The half width is 2, so the near face moves to x = 5.
    box->SetCenter({3, 0, 0});
    EXPECT_NEAR(Physics::Raycast({10, 0, 0}, {-1, 0, 0})->distance, 5.0f, 1e-3f);
    o->GetTransform().SetEulerAngles({0, 90, 0});  // the centre turns with the object
    // The turn takes the centre from x = 3 to z = -3, and the half width of 2 now lies along z, so
    // the face is at z = -5.
    EXPECT_NEAR(Physics::Raycast({0, 0, -10}, {0, 0, 1})->distance, 5.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
