/*
 * Exercises one rigid body that carries several child colliders, mostly as a turning ring of
 * bricks. The fixture builds the ring, a Turner rotates it each frame, and rays from the middle or
 * a ball shot outwards show which brick is where. Contacts must name the single child that was
 * struck and also reach the object holding the body. Later tests take bricks or the body away and
 * put them back, counting collision objects to tell one compound from separate static colliders.
 */
#include "PhysicsScene.h"

#include <cmath>
#include <set>

namespace engine::testing {
namespace {

/// Turns its object about local Y by `degreesPerFrame` every frame, as the turret turns rings.
class Turner : public Behaviour {
public:
    float degreesPerFrame = 0.0f;
    void Update() override { GetTransform().Rotate(glm::vec3(0, 1, 0), degreesPerFrame); }
};

// 0 degrees is +Z and 90 is +X, the same sense in which a positive turn about Y moves things. A
// brick placed at 45 is therefore found at 45 plus whatever the ring has turned.
glm::vec3 Heading(float degrees) {
    const float r = glm::radians(degrees);
    return {std::sin(r), 0.0f, std::cos(r)};
}

/// A ring of eight bricks at radius 3, one every 45 degrees, each 15 degrees wide: one kinematic
/// body carrying eight child colliders.
class CompoundBodyTest : public PhysicsScene {
protected:
    void SetUp() override {
        ring = world.Create("Ring");
        ringBody = ring->AddComponent<Rigidbody>();
        ringBody->SetIsKinematic(true);
        turner = ring->AddComponent<Turner>();
        ringRecorder = ring->AddComponent<ContactRecorder>();
        for (int k = 0; k < 8; ++k) {
            SceneObject* brick = world.Create("Brick " + std::to_string(k), ring);
            brick->GetTransform().SetLocalPosition(3.0f * Heading(45.0f * static_cast<float>(k)));
            // Turns the brick to face outwards, so its 0.8 side runs along the ring and its 0.4
            // side spans radii 2.8 to 3.2.
            brick->GetTransform().SetLocalEulerAngles({0, 45.0f * static_cast<float>(k), 0});
            brick->SetTag("Brick");
            brick->SetLayer(10);
            brick->AddComponent<BoxCollider>()->SetSize({0.8f, 1.0f, 0.4f});
            bricks.push_back(brick);
            brickRecorders.push_back(brick->AddComponent<ContactRecorder>());
        }
    }
    // Returns an empty string for a gap. The ray starts in the middle, so a ball waiting there
    // could get in its way.
    std::string HitAt(float degrees) {
        auto hit = Physics::Raycast({0, 0, 0}, Heading(degrees), 10.0f);
        return hit ? hit->collider()->GetSceneObject().Name() : "";
    }

    SceneObject* ring = nullptr;
    Rigidbody* ringBody = nullptr;
    Turner* turner = nullptr;
    ContactRecorder* ringRecorder = nullptr;
    std::vector<SceneObject*> bricks;
    std::vector<ContactRecorder*> brickRecorders;
};

TEST_F(CompoundBodyTest, BallStrikingATurningRingNamesTheBrickItHitOnBothSides) {
    // 22.5 is halfway between brick 0 at 0 degrees and brick 1 at 45.
    EXPECT_EQ(HitAt(22.5f), "") << "a gap before the ring turns";
    turner->degreesPerFrame = 1.5f;
    // 15 frames of 1.5 degrees bring brick 0 exactly to 22.5.
    Steps(15);
    EXPECT_EQ(HitAt(22.5f), "Brick 0") << "the brick turned into the gap";
    EXPECT_EQ(PhysicsWorld::Current()->CollisionObjectCount(), 1) << "eight bricks, one collision object";

    turner->degreesPerFrame = 0.5f;
    SceneObject* ball = Ball("Ball", {0, 0, 0}, 0.1f);
    ball->SetTag("Ball");
    // 0.4 units a step reaches the inner face at 2.8 in about 7 steps. The ring turns only about
    // 3.5 degrees meanwhile, so brick 0 is still in the way.
    BodyOf(ball).SetVelocity(20.0f * Heading(22.5f));
    auto* ballRecorder = ball->AddComponent<ContactRecorder>();
    Steps(12);

    const ContactRecorder::Entry* hit = ballRecorder->First("Enter");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(ballRecorder->Count("Enter"), 1);
    EXPECT_EQ(hit->other, "Brick 0");
    EXPECT_EQ(hit->otherTag, "Brick");
    EXPECT_EQ(hit->otherLayer, 10);
    // The contact gives the child's own collider but the ring's body, so a listener can tell the
    // brick from what carries it.
    EXPECT_EQ(hit->otherCollider.Get(), bricks[0]->GetComponent<BoxCollider>());
    EXPECT_EQ(hit->otherBody.Get(), ringBody);

    ASSERT_EQ(brickRecorders[0]->Count("Enter"), 1) << "the struck brick hears it";
    EXPECT_EQ(brickRecorders[0]->First("Enter")->other, "Ball");
    EXPECT_EQ(brickRecorders[0]->First("Enter")->otherTag, "Ball");
    for (int k = 1; k < 8; ++k)
        EXPECT_TRUE(brickRecorders[static_cast<std::size_t>(k)]->entries.empty()) << k;
    ASSERT_EQ(ringRecorder->Count("Enter"), 1) << "and so does the body's object";
    EXPECT_EQ(ringRecorder->First("Enter")->other, "Ball");
    EXPECT_LT(glm::dot(BodyOf(ball).velocity(), Heading(22.5f)), 0.0f) << "bounced back towards the centre";
}

TEST_F(CompoundBodyTest, ContinuousBallStrikesTheRightBrickToo) {
    turner->degreesPerFrame = 1.5f;
    Steps(30);  // brick 0 at 45 degrees, brick 7 at 0
    SceneObject* ball = Ball("Ball", {0, 0, 0}, 0.1f, false, CollisionDetectionMode::Continuous);
    BodyOf(ball).SetVelocity(150.0f * Heading(45.0f));  // three units a step: no discrete test would see it
    // The ring is stopped before the shot so that brick 0 stays at 45 degrees.
    turner->degreesPerFrame = 0.0f;
    auto* ballRecorder = ball->AddComponent<ContactRecorder>();
    Steps(2);
    ASSERT_NE(ballRecorder->First("Enter"), nullptr);
    // Brick 1 was built at 45 degrees, so testing against the starting poses would name the wrong
    // one.
    EXPECT_EQ(ballRecorder->First("Enter")->other, "Brick 0");
    EXPECT_LT(glm::length(PositionOf(ball)), 3.0f);
    EXPECT_EQ(brickRecorders[0]->Count("Enter"), 1);
}

TEST_F(CompoundBodyTest, HiddenBrickLeavesTheRingAndComesBack) {
    Steps(1);
    // No step follows before the rays below, so the compound has to drop the brick as soon as it
    // is deactivated.
    bricks[2]->SetActive(false);
    EXPECT_EQ(HitAt(90.0f), "");
    EXPECT_EQ(HitAt(45.0f), "Brick 1");
    EXPECT_EQ(HitAt(135.0f), "Brick 3");
    turner->degreesPerFrame = 10.0f;
    Steps(3);
    EXPECT_EQ(HitAt(75.0f), "Brick 1") << "the remaining bricks keep turning with the ring";
    bricks[2]->SetActive(true);
    // The hidden brick's transform kept turning with its parent: 90 plus 3 frames of 10 degrees is
    // 120.
    EXPECT_EQ(HitAt(120.0f), "Brick 2");
    EXPECT_EQ(PhysicsWorld::Current()->CollisionObjectCount(), 1);
}

TEST_F(CompoundBodyTest, BrickTakenOffTheRingBecomesStaticAndRejoinsWhenPutBack) {
    Steps(1);
    // Keeps the world pose, so the loose brick stays at 90 degrees.
    bricks[2]->GetTransform().SetParent(nullptr, true);
    Steps(1);
    EXPECT_EQ(bricks[2]->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // One object for the ring with its seven bricks and one for the static brick.
    EXPECT_EQ(PhysicsWorld::Current()->CollisionObjectCount(), 2);
    turner->degreesPerFrame = 10.0f;
    Steps(3);
    EXPECT_EQ(HitAt(90.0f), "Brick 2") << "it stays where it was left";
    EXPECT_EQ(HitAt(75.0f), "Brick 1");

    bricks[2]->GetTransform().SetParent(&ring->GetTransform(), true);
    Steps(1);
    EXPECT_EQ(bricks[2]->GetComponent<BoxCollider>()->attachedRigidbody(), ringBody);
    EXPECT_EQ(PhysicsWorld::Current()->CollisionObjectCount(), 1);
    Steps(3);  // the ring turned 40 degrees since
    EXPECT_EQ(HitAt(130.0f), "Brick 2") << "turning with the ring again";
}

TEST_F(CompoundBodyTest, RemovingTheBodyLeavesTheBricksStaticWhereTheyAre) {
    Steps(1);
    Object::DestroyImmediate(ringBody);
    Steps(1);
    // Without a body above them the eight colliders stand alone, one collision object each.
    EXPECT_EQ(PhysicsWorld::Current()->CollisionObjectCount(), 8);
    EXPECT_EQ(bricks[0]->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // The Turner is still on the ring and now moves plain transforms, 30 degrees in three frames.
    turner->degreesPerFrame = 10.0f;
    Steps(3);
    EXPECT_EQ(HitAt(30.0f), "Brick 0") << "static colliders follow their transforms";
    Rigidbody* again = ring->AddComponent<Rigidbody>();
    again->SetIsKinematic(true);
    Steps(1);
    EXPECT_EQ(PhysicsWorld::Current()->CollisionObjectCount(), 1);
    // A body added later takes over colliders that already exist below it.
    EXPECT_EQ(bricks[0]->GetComponent<BoxCollider>()->attachedRigidbody(), again);
}

TEST_F(CompoundBodyTest, PunchedBrickGrowsInPlace) {
    Steps(1);
    EXPECT_EQ(HitAt(22.0f), "");
    // Seen from the middle, half of 2.4 at the inner face of 2.8 covers about 23 degrees, against
    // about 8 at the normal width.
    bricks[0]->GetTransform().SetLocalScale({3, 1, 1});  // 2.4 wide: reaches past 22 degrees
    EXPECT_EQ(HitAt(22.0f), "Brick 0");
    bricks[0]->GetTransform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(HitAt(22.0f), "");
}

// A ball in the ring's hole is near no brick, which the narrowphase and the sweeps know without
// walking the bricks; a brick that moves or grows into the hole must still be met.
struct IntoTheHole {
    const char* name;
    CollisionDetectionMode mode;
    float speed;  // of the ball, outwards towards brick 0, once the brick has changed
    // A plain function pointer, so the lambdas given below cannot capture anything.
    void (*change)(Transform& brick);
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter.
void PrintTo(const IntoTheHole& c, std::ostream* out) {
    *out << c.name;
}

class CompoundHoleTest : public CompoundBodyTest, public ::testing::WithParamInterface<IntoTheHole> {};

TEST_P(CompoundHoleTest, BallInTheMiddleMeetsABrickThatCameIntoTheHole) {
    const IntoTheHole& c = GetParam();
    SceneObject* ball = Ball("Ball", {0, 0, 0}, 0.1f, false, c.mode);
    auto* ballRecorder = ball->AddComponent<ContactRecorder>();
    // The ball is left among the bricks for a few steps first, so the change below meets a pair
    // that had nothing in contact.
    Steps(3);
    EXPECT_TRUE(ballRecorder->entries.empty()) << "nothing near in the middle of the ring";

    c.change(bricks[0]->GetTransform());
    // Heading 0 points at brick 0. A speed of zero leaves the ball at rest, so there the brick's
    // own change must cause the contact.
    BodyOf(ball).SetVelocity(c.speed * Heading(0.0f));
    Steps(2);
    const ContactRecorder::Entry* hit = ballRecorder->First("Enter");
    ASSERT_NE(hit, nullptr) << c.name;
    EXPECT_EQ(hit->other, "Brick 0");
    EXPECT_LT(PositionOf(ball).z, 0.8f) << "stopped at the brick, not through it";
}

INSTANTIATE_TEST_SUITE_P(
    Bricks, CompoundHoleTest,
    ::testing::Values(IntoTheHole{"MovedOntoTheRestingBall", CollisionDetectionMode::Discrete, 0.0f,
                                  [](Transform& t) {
                                      // The brick is 0.4 deep, so it now spans z from 0 to 0.4 and
                                      // overlaps the ball of radius 0.1 at the origin.
                                      t.SetLocalPosition({0, 0, 0.2f});
                                  }},
                      IntoTheHole{"GrownOntoTheRestingBall", CollisionDetectionMode::Discrete, 0.0f,
                                  [](Transform& t) {
                                      t.SetLocalScale({1, 1, 15});
                                  }},  // 6 deep: to the middle
                      IntoTheHole{"MovedAcrossAFastBallsPath", CollisionDetectionMode::Continuous, 60.0f,
                                  [](Transform& t) {
                                      // The near face is at z = 0.7, which stops the ball's centre
                                      // at about 0.6, under the limit of 0.8 in the test.
                                      t.SetLocalPosition({0, 0, 0.9f});
                                  }}),  // 1.2 a step: past it in one
    [](const ::testing::TestParamInfo<IntoTheHole>& info) { return std::string(info.param.name); });

TEST(CompoundDynamicBody, RestsOnBothCollidersAndBothSidesHearEachOne) {
    TestWorld world;
    SceneObject* ground = world.Create("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    auto* groundRecorder = ground->AddComponent<ContactRecorder>();
    SceneObject* bell = world.Create("Dumbbell");
    // The ends have radius 0.5, so they start half a unit above the ground, whose top is at y = 0.
    bell->GetTransform().SetPosition({0, 1, 0});
    bell->AddComponent<Rigidbody>();
    auto* bellRecorder = bell->AddComponent<ContactRecorder>();
    // The parent has the body and no collider of its own; both shapes come from these children.
    for (float x : {-1.0f, 1.0f}) {
        SceneObject* end = world.Create(x < 0 ? "Left" : "Right", bell);
        end->GetTransform().SetLocalPosition({x, 0, 0});
        end->AddComponent<SphereCollider>()->SetRadius(0.5f);
    }
    world.Step(100, 0.02);
    EXPECT_NEAR(bell->GetTransform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::dot(bell->GetTransform().right(), glm::vec3(1, 0, 0)), 1.0f, 1e-3f)
        << "level on both ends";
    // Collects names in a set, so it tells who was met but not how often; the counts are checked
    // separately.
    auto others = [](const ContactRecorder& r, const std::string& what) {
        std::set<std::string> names;
        for (const auto& e : r.entries)
            if (e.what == what) names.insert(e.other);
        return names;
    };
    // The ground hears the child that touches it, not the dumbbell that owns the body.
    EXPECT_EQ(others(*groundRecorder, "Enter"), (std::set<std::string>{"Left", "Right"}));
    EXPECT_EQ(others(*bellRecorder, "Enter"), (std::set<std::string>{"Ground"}));

    // Drops the contacts of the landing so that the counts below cover just the next five steps.
    groundRecorder->entries.clear();
    bellRecorder->entries.clear();
    world.Step(5, 0.02);
    // Two ends times five steps is 10. Counting the entries of any kind also rules out an Enter or
    // Exit from a contact that flickers.
    EXPECT_EQ(groundRecorder->entries.size(), 10u) << "resting: a Stay per end per step";
    EXPECT_EQ(others(*groundRecorder, "Stay"), (std::set<std::string>{"Left", "Right"}));
    EXPECT_EQ(bellRecorder->Count("Stay"), 10) << "the body's object hears both of its colliders";
}

}  // namespace
}  // namespace engine::testing
