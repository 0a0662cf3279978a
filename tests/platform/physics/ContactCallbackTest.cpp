#include "PhysicsScene.h"

#include <functional>

namespace engine::testing {
namespace {

/// Runs `onEnter` on every collision enter.
class OnEnter : public Behaviour {
public:
    std::function<void(const Collision&)> onEnter;
    int calls = 0;
    void OnCollisionEnter(const Collision& c) override {
        ++calls;
        if (onEnter) onEnter(c);
    }
};

/// Two rings of bricks on layer 10 around the centre (radius 3 and 5), as a level holds them;
/// each brick hides its collider (its main object) when struck, as a brick that breaks does.
class ContactCallbackTest : public PhysicsScene {
protected:
    void SetUp() override {
        for (float radius : {3.0f, 5.0f}) {
            SceneObject* ring = world.Create("Ring");
            ring->AddComponent<Rigidbody>()->SetIsKinematic(true);
            for (int k = 0; k < 12; ++k) {
                const float degrees = 30.0f * static_cast<float>(k);
                SceneObject* brick = world.Create("Brick", ring);
                brick->GetTransform().SetLocalEulerAngles({0, degrees, 0});
                SceneObject* main = world.Create("Main", brick);
                main->GetTransform().SetLocalPosition({0, 0, radius});
                main->SetLayer(10);
                main->AddComponent<BoxCollider>()->SetSize({1.5f, 1, 0.4f});
                auto* hits = main->AddComponent<OnEnter>();
                hits->onEnter = [main](const Collision&) { main->SetActive(false); };
            }
            rings.push_back(ring);
        }
    }
    /// A pooled ball: returns to the pool (deactivates) when it strikes layer 10.
    SceneObject* PooledBall() {
        SceneObject* ball = Ball("Ball", {0, 0, 0}, 0.1f, false, CollisionDetectionMode::Continuous);
        auto* controller = ball->AddComponent<OnEnter>();
        controller->onEnter = [ball](const Collision& c) {
            if (c.layer() == 10) ball->SetActive(false);
        };
        return ball;
    }
    void Fire(SceneObject* ball, float degrees) {
        ball->GetTransform().SetPosition({0, 0, 0});
        ball->SetActive(true);
        BodyOf(ball).SetVelocity(
            40.0f * glm::vec3(std::sin(glm::radians(degrees)), 0, std::cos(glm::radians(degrees))));
    }
    static SceneObject& MainOf(SceneObject* ring, int brick) {
        return ring->GetTransform().GetChild(brick)->GetChild(0)->GetSceneObject();
    }
    std::vector<SceneObject*> rings;
};

TEST_F(ContactCallbackTest, BallReturnsToThePoolAndTheBrokenBrickIsNoLongerStruck) {
    SceneObject* ball = PooledBall();
    auto* controller = ball->GetComponent<OnEnter>();
    Fire(ball, 0);
    Steps(10);
    EXPECT_FALSE(ball->activeSelf()) << "back in the pool after one strike";
    EXPECT_EQ(controller->calls, 1);
    EXPECT_FALSE(MainOf(rings[0], 0).activeSelf()) << "the inner brick broke";

    Fire(ball, 0);  // the same way again: through the gap, onto the outer ring
    Steps(10);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_EQ(controller->calls, 2);
    EXPECT_FALSE(MainOf(rings[1], 0).activeSelf()) << "the outer brick broke";
    EXPECT_TRUE(MainOf(rings[1], 1).activeSelf());
}

TEST_F(ContactCallbackTest, DestroyingEitherSideInsideACallbackIsSafe) {
    SceneObject* ball = PooledBall();
    // The ball destroys the brick it hit, and then the whole outer ring.
    ball->GetComponent<OnEnter>()->onEnter = [&](const Collision& c) {
        Object::DestroyImmediate(c.gameObject());
        Object::DestroyImmediate(rings[1]);
    };
    Fire(ball, 90);
    Steps(10);
    EXPECT_EQ(ball->GetComponent<OnEnter>()->calls, 1);
    EXPECT_EQ(PhysicsWorld::Current()->CollisionObjectCount(), 2) << "the inner ring and the ball";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, 1 << 10).has_value())
        << "no brick left along that line";

    SceneObject* second = PooledBall();
    second->GetComponent<OnEnter>()->onEnter = [&](const Collision&) { Object::DestroyImmediate(second); };
    Fire(second, 180);
    Steps(10);
    EXPECT_EQ(PhysicsWorld::Current()->CollisionObjectCount(), 2)
        << "the ball is gone; the brick it broke too";
}

}  // namespace
}  // namespace engine::testing
