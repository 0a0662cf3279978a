/*
 * Checks how a ray caster turns repeated casts into enter, stay and exit notifications, and how
 * its direction, offset, length and layer mask shape the ray. The fixture places a caster on an
 * object at the origin and hooks a lambda onto each of its three listener lists, so the calls land
 * in one vector in the order they were raised. Tests add crates, cast, and compare that vector or
 * the last hit. A separate probe behaviour receives the same notification by method name, as a
 * binding loaded from content would. The layer mask helper is tested without a scene.
 */
#include "utilities/RayCaster.h"

#include "platform/base/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::testing {

/// A target for bound ray notifications from content: records the collider names it is given.
class RayListenerProbe : public Behaviour {
    RS_OBJECT(RayListenerProbe, Behaviour)
public:
    std::vector<std::string> heard;
    // A null collider is recorded as "none", so an unexpected call shows up in the comparison
    // instead of crashing the test.
    void OnRayEnter(Collider* c) {
        heard.push_back("enter " + (c ? c->GetSceneObject().Name() : std::string("none")));
    }
};
RS_DEFINE(RayListenerProbe, "engine.testing") {
    // The string is what AddCall is given in the bound list test; the method is reached through
    // this registration and not through a C++ pointer.
    type.Method("OnRayEnter", &RayListenerProbe::OnRayEnter);
}

}  // namespace engine::testing

namespace {

using ZarvoGame::Utilities::RayCaster;

class RayCasterTest : public ::testing::Test {
protected:
    // The members, world included, are already constructed when this body runs, so objects can be
    // created here. The end transform is left unset, and the missing transform test depends on
    // that.
    RayCasterTest() {
        start = world.Create("Eye");
        caster = start->AddComponent<RayCaster>();
        caster->startTransform = &start->GetTransform();
        caster->rayLength = 20.0f;
        caster->layerMask = engine::Physics::kAllLayers;
        for (auto* list : {&caster->onRayEnter, &caster->onRayStay, &caster->onRayExit}) {
            const char* kind = list == &caster->onRayEnter  ? "enter "
                               : list == &caster->onRayStay ? "stay "
                                                            : "exit ";
            // The lambda keeps a copy of the kind pointer, which points at a string literal and so
            // outlives the loop. The collider is dereferenced without a check, so an exit must
            // still deliver the collider that was left.
            list->AddListener([this, kind](engine::Collider* const& c) {
                heard.push_back(kind + c->GetSceneObject().Name());
            });
        }
    }
    engine::SceneObject* Crate(const std::string& name, const glm::vec3& at) {
        engine::SceneObject* crate = world.Create(name);
        crate->GetTransform().SetPosition(at);
        crate->AddComponent<engine::BoxCollider>();
        return crate;
    }
    engine::testing::TestWorld world;
    engine::SceneObject* start;
    RayCaster* caster;
    std::vector<std::string> heard;
};

// Five casts give four notifications: enter on the first hit, stay on the next two, exit on the
// first miss. The second miss adds nothing, since there is no longer a collider to leave.
TEST_F(RayCasterTest, EnterStayAndExitPairUpAcrossCasts) {
    engine::SceneObject* a = Crate("A", {0, 0, 5});
    EXPECT_TRUE(caster->CastRay());
    EXPECT_TRUE(caster->CastRay());
    EXPECT_TRUE(caster->CastRay());
    // Deactivating takes the crate out of the ray's way but keeps the object alive, so the exit
    // listener can still read its name.
    a->SetActive(false);
    EXPECT_FALSE(caster->CastRay());
    EXPECT_FALSE(caster->CastRay());
    EXPECT_EQ(heard, (std::vector<std::string>{"enter A", "stay A", "stay A", "exit A"}));
}

// No cast misses in between, so the second cast has to raise both the exit from A and the enter
// for B, in that order.
TEST_F(RayCasterTest, MovingStraightFromOneColliderToAnotherExitsThenEnters) {
    Crate("A", {0, 0, 5});
    Crate("B", {3, 0, 0});
    caster->CastRay();
    start->GetTransform().SetEulerAngles({0, 90, 0});  // forward is now +x
    caster->CastRay();
    EXPECT_EQ(heard, (std::vector<std::string>{"enter A", "exit A", "enter B"}));
    EXPECT_EQ(caster->lastHit().collider()->GetSceneObject().Name(), "B");
}

TEST_F(RayCasterTest, DirectionsFollowTheStartTransformsAxesFromItsPositionPlusOffset) {
    start->GetTransform().SetPosition({0, 5, 0});
    start->GetTransform().SetEulerAngles({0, 0, 90});  // up is now -x, right is +y
    struct Case {
        RayCaster::Direction direction;
        glm::vec3 axis;
    };
    const Case cases[] = {
        {RayCaster::Direction::Forward, {0, 0, 1}},
        {RayCaster::Direction::Backward, {0, 0, -1}},
        {RayCaster::Direction::Up, {-1, 0, 0}},
        {RayCaster::Direction::Down, {1, 0, 0}},
        {static_cast<RayCaster::Direction>(7), {0, 0, 1}},
    };
    // The offset is added in world space: (0, 5, 0) plus (0, -5, 0) is the origin. Turned by the
    // 90 degree roll it would become (5, 0, 0), and the ray would start at (5, 5, 0).
    caster->offset = {0, -5, 0};
    for (const Case& c : cases) {
        // The last case casts the value 7 to the enum, which matches none of the directions listed
        // above it, and expects the forward axis.
        caster->direction = c.direction;
        caster->CastRay();
        EXPECT_NEAR(glm::length(caster->lastDirection() - c.axis), 0.0f, 1e-5f)
            << static_cast<int>(c.direction);
        EXPECT_EQ(caster->lastOrigin(), glm::vec3(0, 0, 0)) << "position plus the world-space offset";
    }
    // Down is +x under this roll, so a crate at x = 4 is hit from the origin. With the offset
    // cleared the ray runs at height 5.
    Crate("Below", {4, 0, 0});
    caster->direction = RayCaster::Direction::Down;
    EXPECT_TRUE(caster->CastRay());
    EXPECT_EQ(caster->lastHit().collider()->GetSceneObject().Name(), "Below");
    caster->offset = {0, 0, 0};
    EXPECT_FALSE(caster->CastRay()) << "without the offset the ray passes above it";
}

TEST_F(RayCasterTest, RayLengthAndLayerMaskLimitTheRay) {
    engine::SceneObject* far = Crate("Far", {0, 0, 9});
    far->SetLayer(8);
    caster->rayLength = 8.0f;
    EXPECT_FALSE(caster->CastRay());
    caster->rayLength = 9.0f;
    caster->layerMask = 1 << 9;
    EXPECT_FALSE(caster->CastRay());
    // The helper adds a layer's bit to the mask passed in, so bit 8 stays set and the crate on
    // layer 8 is hit. The mask 1 << 9 just before it missed at the same length.
    caster->layerMask = RayCaster::GetLayerMask("Water", 1 << 8);
    EXPECT_TRUE(caster->CastRay());
}

TEST_F(RayCasterTest, CastLineRunsBetweenTheTwoTransformsWithoutOffset) {
    Crate("Wall", {0, 0, 5});
    engine::SceneObject* end = world.Create("End");
    caster->endTransform = &end->GetTransform();
    // Were this offset applied to the line, it would start 100 units to the side and miss the
    // wall. The end at z = 4 stops short of the wall, while z = 8 lies beyond it.
    caster->offset = {100, 0, 0};
    end->GetTransform().SetPosition({0, 0, 4});
    EXPECT_FALSE(caster->CastLine());
    end->GetTransform().SetPosition({0, 0, 8});
    EXPECT_TRUE(caster->CastLine());
    EXPECT_EQ(caster->lastOrigin(), glm::vec3(0.0f)) << "a line leaves the ray's start alone";
    EXPECT_EQ(heard, std::vector<std::string>{"enter Wall"});
}

// Each call lacks a different transform: the ray its start, the line its end. One error apiece
// makes the two counted below.
TEST_F(RayCasterTest, MissingTransformsAreReportedAndNothingIsCast) {
    engine::LogCapture log;
    caster->startTransform = nullptr;
    EXPECT_FALSE(caster->CastRay());
    caster->startTransform = &start->GetTransform();
    EXPECT_FALSE(caster->CastLine());
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
    EXPECT_TRUE(heard.empty());
}

TEST_F(RayCasterTest, BoundListsFromContentReceiveTheCollider) {
    auto* listener = start->AddComponent<engine::testing::RayListenerProbe>();
    // Drops the fixture's lambda, leaving the bound call as the sole receiver of the enter
    // notification.
    caster->onRayEnter.RemoveAllListeners();
    ASSERT_TRUE(caster->onRayEnter.AddCall(listener, "OnRayEnter"));
    Crate("A", {0, 0, 5});
    caster->CastRay();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"enter A"});
}

TEST(RayCasterLayerMask, AddsTheNamedLayersBit) {
    engine::LayerMask::SetLayerName(8, "Ground");
    // Layer 8 is bit 256, and 256 | 1 = 257. "Default" is layer 0, so adding it to 256 gives the
    // same number.
    EXPECT_EQ(RayCaster::GetLayerMask("Ground", 1), 257);
    EXPECT_EQ(RayCaster::GetLayerMask("Ground"), 256);
    EXPECT_EQ(RayCaster::GetLayerMask("Default", 256), 257);
    EXPECT_EQ(RayCaster::GetLayerMask("NoSuchLayer"), std::numeric_limits<int>::min())
        << "index -1 sets bit 31";
    EXPECT_EQ(RayCaster::GetLayerMask("NoSuchLayer", 3), std::numeric_limits<int>::min() | 3);
    // The names are set through static calls and would outlast this test, so they are put back;
    // the lookup afterwards proves that "Ground" is gone.
    engine::LayerMask::ResetNames();
    EXPECT_EQ(engine::LayerMask::NameToLayer("Ground"), -1);
}

}  // namespace
