/*
 * Exercises rigid bodies in the physics simulation: falling, sliding, freezing, pushing, carrying,
 * teleporting and sleeping. The tests build small scenes with the fixture's Box and Ball helpers,
 * change a body or its transform, advance the world with Steps, and read the outcome back through
 * transforms, velocities, raycasts or recorded contacts. A step lasts 0.02 s, so most expected
 * numbers follow from the step count. Where a change is made between two calls to Steps matters,
 * because it takes effect in the steps that follow it.
 */
#include "PhysicsScene.h"

#include "platform/base/Log.h"
#include "support/LogCapture.h"

#include <glm/gtx/quaternion.hpp>

#include <functional>
#include <string>

namespace engine::testing {
namespace {

class RigidbodyTest : public PhysicsScene {};

TEST_F(RigidbodyTest, BallDroppedOnStaticBoxComesToRestOnIt) {
    // The box is centred at y = -0.5 and is 1 high, so its top face lies at y = 0 and a resting
    // ball of radius 0.5 has its centre at 0.5.
    Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    SceneObject* ball = Ball("Ball", {0, 3, 0}, 0.5f, /*gravity*/ true);
    Steps(150);
    EXPECT_NEAR(PositionOf(ball).y, 0.5f, 0.02f) << "resting on the top face";
    EXPECT_NEAR(PositionOf(ball).x, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(BodyOf(ball).velocity()), 0.05f);
}

TEST_F(RigidbodyTest, GravityFollowsTheWorldVectorAndTheSwitch) {
    Physics::SetGravity({0, 0, -2});
    SceneObject* falling = Ball("Falling", {0, 0, 0});
    BodyOf(falling).SetUseGravity(true);
    // Left without SetUseGravity, this ball is the control: it has to stay where it was placed
    // while the other one falls.
    SceneObject* floating = Ball("Floating", {5, 0, 0});
    Steps(50);  // one second
    // With g = 2 and t = 1 the formula gives 1.0. Stepping the velocity before the position would
    // give 2 * 0.02^2 * (50 * 51 / 2) = 1.02, so the tolerance has to leave room for the
    // integration error.
    EXPECT_NEAR(PositionOf(falling).z, -1.0f, 0.05f) << "s = g t^2 / 2";
    EXPECT_NEAR(PositionOf(falling).y, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(PositionOf(floating) - glm::vec3(5, 0, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(Physics::gravity(), glm::vec3(0, 0, -2));
}

TEST_F(RigidbodyTest, FrozenRotationKeepsABoxUprightWhileItSlidesOffAnEdge) {
    Box("Ledge", {0, -0.5f, 0}, {2, 1, 6});
    // Builds a unit box standing on the ledge with its centre at x = 0.4, sliding towards the edge
    // at x = 1. The two boxes differ in their constraints and in z, where 3 units between the
    // centres keep them from touching each other.
    auto make = [&](const std::string& name, float z, RigidbodyConstraints constraints) {
        SceneObject* box = Box(name, {0.4f, 0.5f, z}, {1, 1, 1});
        // Friction would brake the boxes and could also tip them, so the tilt would no longer come
        // from the edge alone.
        box->GetComponent<BoxCollider>()->SetMaterial(Bouncy());  // frictionless
        Rigidbody* body = box->AddComponent<Rigidbody>();
        body->SetConstraints(constraints);
        body->SetVelocity({2, 0, 0});
        return box;
    };
    SceneObject* free = make("Free", -1.5f, RigidbodyConstraints::None);
    SceneObject* upright = make("Upright", 1.5f, RigidbodyConstraints::FreezeRotation);
    float freeTilt = 0, uprightTilt = 0;
    // The largest tilt over the run is kept, because a tumbling box may happen to be nearly level
    // again at the last step.
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        freeTilt = std::max(freeTilt, glm::degrees(glm::angle(free->GetTransform().rotation())));
        uprightTilt = std::max(uprightTilt, glm::degrees(glm::angle(upright->GetTransform().rotation())));
    }
    EXPECT_GT(freeTilt, 10.0f) << "a box sliding over the edge tips over it";
    EXPECT_LT(uprightTilt, 0.01f);
    EXPECT_LT(PositionOf(upright).y, 0.0f) << "it still falls";
    // The slide covers about 2 * 1.2 = 2.4 units, from 0.4 to about 2.8. The upright box cannot
    // tip, so it drops once its rear face has passed the edge, which is when its centre passes
    // 1.5.
    EXPECT_GT(PositionOf(upright).x, 1.5f);
}

TEST_F(RigidbodyTest, FrozenPositionAxesIgnoreVelocityAlongThem) {
    SceneObject* ball = Ball("Ball", {0, 0, 0});
    BodyOf(ball).SetConstraints(RigidbodyConstraints::FreezePositionX |
                                RigidbodyConstraints::FreezePositionY);
    BodyOf(ball).SetVelocity({3, 3, 3});
    Steps(25);
    EXPECT_NEAR(PositionOf(ball).x, 0.0f, 1e-5f);
    EXPECT_NEAR(PositionOf(ball).y, 0.0f, 1e-5f);
    // The free axis shows that the constraints do not stop the body as a whole: 3 units/s for 25 *
    // 0.02 = 0.5 s is 1.5.
    EXPECT_NEAR(PositionOf(ball).z, 1.5f, 1e-3f);
}

TEST_F(RigidbodyTest, ForceModesScaleByMassOrNot) {
    struct Case {
        ForceMode mode;
        // Force and Impulse are divided by the mass, Force and Acceleration are multiplied by the
        // step time. For the vector of 4 that gives 0.04, 0.08, 2 and 4 in the order of the table.
        float expectedSpeed;  // after one step, mass 2, vector (4, 0, 0)
    };
    const Case cases[] = {
        {ForceMode::Force, 4.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 4.0f * 0.02f},
        {ForceMode::Impulse, 4.0f / 2.0f},
        {ForceMode::VelocityChange, 4.0f},
    };
    for (const Case& c : cases) {
        SceneObject* ball = Ball("Ball", {0, 0, 0});
        BodyOf(ball).SetMass(2.0f);
        Steps(1);
        BodyOf(ball).AddForce({4, 0, 0}, c.mode);
        // Exactly one step follows the push. A second one would leave these values alone only if
        // the force did not last beyond its step.
        Steps(1);
        EXPECT_NEAR(BodyOf(ball).velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        // Each case places its ball at the origin, so the previous one must be gone or the two
        // would overlap and push each other apart.
        Object::DestroyImmediate(ball);
    }
}

TEST_F(RigidbodyTest, KinematicBodyFollowsMovePositionAndPushesWhatItMeets) {
    SceneObject* pusher = Box("Pusher", {-2, 0, 0}, {1, 1, 1});
    Rigidbody* body = pusher->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    SceneObject* ball = Ball("Ball", {0, 0, 0}, 0.25f);
    for (int i = 1; i <= 50; ++i) {
        // The target is computed from the start each time instead of being added up, so rounding
        // does not accumulate. It ends at -2 + 50 * 0.05 = 0.5.
        body->MovePosition({-2.0f + 0.05f * static_cast<float>(i), 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(PositionOf(pusher).x, 0.5f, 1e-4f) << "the transform follows the moves";
    EXPECT_NEAR(body->velocity().x, 2.5f, 0.01f) << "0.05 per 0.02 s";
    // The box's front face ends at x = 1, so a ball of radius 0.25 in front of it has its centre
    // near 1.25. The bound of 1.2 allows for a slight overlap.
    EXPECT_GT(PositionOf(ball).x, 1.2f) << "pushed ahead of the box";
}

TEST_F(RigidbodyTest, KinematicBodyMovedByItsTransformTeleports) {
    SceneObject* wall = Box("Wall", {0, 0, 0}, {1, 1, 1});
    Rigidbody* body = wall->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    Steps(1);
    // Writing the transform is a jump, unlike MovePosition: as a move, 3 units in one step would
    // show up as a velocity of 150.
    wall->GetTransform().SetPosition({3, 0, 0});
    Steps(1);
    EXPECT_NEAR(body->position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 1e-5f);
    // The ray goes down at the new place, so this also shows that scene queries find the collider
    // there.
    EXPECT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}).has_value());
}

TEST_F(RigidbodyTest, ABareKinematicBodyRidingAlongStartsFromItsTransformWhenItComesIntoPlay) {
    // A kinematic body without colliders (a stone part on a turning ring) can touch nothing and
    // is kept out of the simulation while it rides along; whatever brings it in must start it
    // from where its transform is by then.
    struct Case {
        const char* what;
        // Makes the change that ends the ride, such as dropping the kinematic flag or adding a
        // collider. It runs after the carrier has stopped, with the part at x = 3.
        std::function<void(SceneObject& part, Rigidbody& body)> bringIn;
        int steps;
        std::function<void(SceneObject& part, Rigidbody& body)> check;
    };
    const Case cases[] = {
        {"broken off, falling",
         [](SceneObject& part, Rigidbody& body) {
             // The second argument keeps the world position, so the part stays at x = 3 instead of
             // taking its local offset of 2 as its new place.
             part.GetTransform().SetParent(nullptr, true);
             body.SetUseGravity(true);
             body.SetIsKinematic(false);
         },
         5,
         [](SceneObject& part, Rigidbody& body) {
             EXPECT_NEAR(part.GetTransform().position().x, 3.0f, 1e-4f) << "falls from where it broke off";
             EXPECT_LT(part.GetTransform().position().y, -0.01f);
             // The carrier moved at 0.1 / 0.02 = 5 units/s, and none of that may be passed on to
             // the part.
             EXPECT_NEAR(body.velocity().x, 0.0f, 1e-4f) << "from rest";
         }},
        {"given a collider",
         [](SceneObject& part, Rigidbody&) { part.AddComponent<SphereCollider>()->SetRadius(0.5f); }, 1,
         [](SceneObject&, Rigidbody&) {
             const auto hit = Physics::Raycast({3, 5, 0}, {0, -1, 0}, 10.0f);
             // A fatal assertion needs a function that returns void and leaves just that function,
             // so the loop below still destroys the objects of this case.
             ASSERT_TRUE(hit.has_value());
             EXPECT_EQ(hit->collider()->GetSceneObject().Name(), "Part");
             EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
         }},
        {"given a move target",
         [](SceneObject&, Rigidbody& body) {
             body.MovePosition({4, 0, 0});
         },
         1,
         [](SceneObject& part, Rigidbody& body) {
             EXPECT_NEAR(part.GetTransform().position().x, 4.0f, 1e-4f);
             // The part goes from 3 to 4 in one step, hence 50 units/s. Had the body still been at
             // x = 2, where it was created, the result would be 100.
             EXPECT_NEAR(body.velocity().x, 1.0f / 0.02f, 0.01f) << "from its place on the carrier";
         }},
    };
    for (const Case& c : cases) {
        SceneObject* carrier = world.Create("Carrier");
        SceneObject* part = world.Create("Part", carrier);
        part->GetTransform().SetLocalPosition({2, 0, 0});
        Rigidbody* body = part->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        for (int i = 1; i <= 10; ++i) {
            // Ten moves of 0.1 take the carrier to x = 1 and the part, 2 units ahead of it, to x =
            // 3. The body has to report that position even before it is brought in.
            carrier->GetTransform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
            Steps(1);
        }
        EXPECT_NEAR(body->position().x, 3.0f, 1e-4f) << c.what;
        c.bringIn(*part, *body);
        Steps(c.steps);
        // Adds the case's name to failures inside the check, whose own messages do not say which
        // case is running.
        SCOPED_TRACE(c.what);
        c.check(*part, *body);
        // A part that was broken off is no longer the carrier's child, so it has to be destroyed
        // separately.
        Object::DestroyImmediate(part);
        Object::DestroyImmediate(carrier);
    }
}

TEST_F(RigidbodyTest, AKinematicBodyCarriedByAFallingOneIsMetWhereItIs) {
    SceneObject* crate = Ball("Crate", {0, 10, 0}, 0.25f, /*gravity*/ true);
    SceneObject* lamp = Box("Lamp", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, crate);
    // The sideways offset keeps the lamp away from the crate, so the ray cast down on the lamp
    // cannot hit the crate first.
    lamp->GetTransform().SetLocalPosition({3, 0, 0});
    lamp->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Steps(50);
    const glm::vec3 at = PositionOf(lamp);
    ASSERT_LT(at.y, 6.0f) << "carried down by the crate";
    const auto hit = Physics::Raycast(at + glm::vec3(0, 5, 0), {0, -1, 0}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider()->GetSceneObject().Name(), "Lamp");
    // The lamp is 0.5 high, so its top face lies 0.25 above its centre. A collider left behind at
    // an earlier height would fail here or miss the ray.
    EXPECT_NEAR(hit->point.y, at.y + 0.25f, 1e-3f);
}

TEST_F(RigidbodyTest, AKinematicBodyLongInMotionStillMeetsWhatRestsInItsWay) {
    // A moving kinematic solid is kept among the broadphase's resting objects; whatever can meet
    // it must not rest there with it: a sleeping body, a static trigger, another body's trigger.
    struct Case {
        const char* what;
        const char* heard;                    // what the target hears
        std::function<SceneObject*()> place;  // at x = 3; returns the object that hears the meeting
    };
    const Case cases[] = {
        {"sleeping ball", "Enter",
         [&] {
             SceneObject* ball = Ball("Target", {3, 0, 0}, 0.25f);
             Steps(2);
             // Put to sleep by hand, so the case does not depend on how long the simulation takes
             // to let a body rest.
             BodyOf(ball).Sleep();
             return ball;
         }},
        {"static trigger", "TriggerEnter",
         [&] {
             SceneObject* zone = Box("Target", {3, 0, 0}, {1, 2, 2});
             zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
             return zone;
         }},
        {"trigger of a kinematic body", "TriggerEnter",
         [&] {
             SceneObject* carrier = Box("Carrier", {3, 6, 0}, {1, 1, 1});
             carrier->AddComponent<Rigidbody>()->SetIsKinematic(true);
             SceneObject* sensor = world.Create("Target", carrier);
             // The offset of -6 brings the sensor down to y = 0, into the mover's path, while the
             // carrier's own solid box stays at y = 6, out of reach.
             sensor->GetTransform().SetLocalPosition({0, -6, 0});
             auto* box = sensor->AddComponent<BoxCollider>();
             box->SetSize({1, 2, 2});
             box->SetIsTrigger(true);
             // The carrier is returned and not the sensor, because contacts of a child's collider
             // are heard by the object that holds the body.
             return carrier;
         }},
    };
    for (const Case& c : cases) {
        SceneObject* mover = Box("Mover", {-2, 0, 0}, {1, 1, 1});
        Rigidbody* body = mover->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        Steps(5);
        SceneObject* target = c.place();
        auto* recorder = target->AddComponent<ContactRecorder>();
        for (int i = 1; i <= 120; ++i) {  // in motion for 60 steps before it reaches x = 2.5
            // The mover ends at -2 + 120 * 0.05 = 4 with its front face at 4.5, so a pushed ball
            // of radius 0.25 ends near 4.75.
            body->MovePosition({-2.0f + 0.05f * static_cast<float>(i), 0, 0});
            Steps(1);
        }
        const ContactRecorder::Entry* met = recorder->First(c.heard);
        ASSERT_NE(met, nullptr) << c.what;
        EXPECT_EQ(met->other, "Mover") << c.what;
        // The test for a missing body comes first because the static zone has none for BodyOf to
        // return. Triggers do not get pushed, so their objects must be at exactly 3.
        if (target->GetComponent<Rigidbody>() == nullptr || BodyOf(target).isKinematic()) {
            EXPECT_EQ(PositionOf(target).x, 3.0f) << c.what;
        } else {
            EXPECT_GT(PositionOf(target).x, 4.2f) << "pushed ahead";
        }
        Object::DestroyImmediate(mover);
        Object::DestroyImmediate(target);
    }
}

TEST_F(RigidbodyTest, DynamicBodyMovedByCodeIsPlacedThereAndKeepsItsVelocity) {
    SceneObject* ball = Ball("Ball", {0, 0, 0});
    BodyOf(ball).SetVelocity({1, 0, 0});
    Steps(1);
    ball->GetTransform().SetPosition({10, 0, 0});
    Steps(1);
    // The body goes on from the new place in the same step: 10 + 1 * 0.02. The jump must not be
    // taken for motion, which would change the velocity.
    EXPECT_NEAR(PositionOf(ball).x, 10.02f, 1e-4f);
    EXPECT_NEAR(BodyOf(ball).velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, SleepStopsABodyUntilItIsWoken) {
    SceneObject* ball = Ball("Ball", {0, 0, 0}, 0.25f, true);
    // The ball is already falling when it is put to sleep, so staying in place means that its
    // motion was really halted.
    Steps(2);
    BodyOf(ball).Sleep();
    EXPECT_TRUE(BodyOf(ball).IsSleeping());
    const float y = PositionOf(ball).y;
    Steps(10);
    // Compared exactly, since a sleeping body is not to be moved by even a rounding error.
    EXPECT_EQ(PositionOf(ball).y, y);
    BodyOf(ball).WakeUp();
    Steps(10);
    EXPECT_LT(PositionOf(ball).y, y - 0.01f);
}

TEST_F(RigidbodyTest, BadSettingsAreRefusedWithAMessage) {
    LogCapture log;
    SceneObject* ball = Ball("Ball", {0, 0, 0});
    BodyOf(ball).SetMass(-1.0f);
    BodyOf(ball).SetMass(0.0f);
    EXPECT_EQ(BodyOf(ball).mass(), 1.0f);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
    // A NaN that got into the velocity would spread to the position in the next step, and no later
    // arithmetic would remove it.
    BodyOf(ball).SetVelocity({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    Steps(1);
    EXPECT_FALSE(std::isnan(PositionOf(ball).x));
}

}  // namespace
}  // namespace engine::testing
