/*
 * Casts rays and lines into a row of static crates and checks which collider is reported, at what
 * distance and in what order, under layer masks, length limits and trigger settings. SetUp builds
 * the row along +x, and Name reduces a result to an object name that tables can compare. Tests
 * that need other targets place them along y or z, clear of the crates. Most casts run without a
 * step before them, so queries must see the scene as it stands.
 */
#include "PhysicsScene.h"

namespace engine::testing {
namespace {

/// Three crates along +x, on layers 0, 8 and 9, near faces at 1.5, 3.5 and 5.5.
class RaycastTest : public PhysicsScene {
protected:
    void SetUp() override {
        const int layers[] = {0, 8, 9};
        for (int i = 0; i < 3; ++i) {
            SceneObject* crate = Box("Crate" + std::to_string(layers[i]),
                                     {2.0f + 2.0f * static_cast<float>(i), 0, 0}, {1, 1, 1});
            crate->SetLayer(layers[i]);
        }
    }
    // A miss gives an empty string, so hits and misses can share one comparison.
    static std::string Name(const std::optional<RaycastHit>& hit) {
        return hit && hit->collider() ? hit->collider()->GetSceneObject().Name() : "";
    }
};

TEST_F(RaycastTest, NearestHitOnTheMaskedLayers) {
    struct Case {
        std::int32_t mask;
        float maxDistance;
        std::string expected;
        float distance;
    };
    // An empty name marks an expected miss, and its distance is not read. The fourth row stops at
    // 5, short of Crate9's face at 5.5, and the last stops at 1.4, just before the first face at
    // 1.5.
    const Case cases[] = {
        {Physics::kAllLayers, Physics::kInfinity, "Crate0", 1.5f},
        {(1 << 8) | (1 << 9), Physics::kInfinity, "Crate8", 3.5f},
        {1 << 9, Physics::kInfinity, "Crate9", 5.5f},
        {1 << 9, 5.0f, "", 0.0f},
        {1 << 3, Physics::kInfinity, "", 0.0f},
        {Physics::kAllLayers, 1.4f, "", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mask " << c.mask << " max " << c.maxDistance);
        // The direction has length 2 on purpose of the check below: distances must come out in
        // world units, so the first face reads 1.5 and not 0.75.
        const auto hit = Physics::Raycast({0, 0, 0}, {2, 0, 0}, c.maxDistance, c.mask);
        EXPECT_EQ(Name(hit), c.expected);
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.x, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f) << "facing the ray's start";
        EXPECT_EQ(hit->transform(), &hit->collider()->GetTransform());
        EXPECT_EQ(hit->rigidbody(), nullptr);
    }
}

TEST_F(RaycastTest, RaycastAllListsEveryColliderNearestFirst) {
    // Coming from x = 10 the ray meets the far faces at 6.5, 4.5 and 2.5, which gives distances of
    // 3.5, 5.5 and 7.5.
    const auto hits = Physics::RaycastAll({10, 0, 0}, {-1, 0, 0});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider()->GetSceneObject().Name(), "Crate9");
    EXPECT_EQ(hits[2].collider()->GetSceneObject().Name(), "Crate0");
    EXPECT_NEAR(hits[0].distance, 3.5f, 1e-3f);
    EXPECT_NEAR(hits[2].distance, 7.5f, 1e-3f);
    EXPECT_EQ(Physics::RaycastAll({10, 0, 0}, {-1, 0, 0}, Physics::kInfinity, 1 << 8).size(), 1u);
}

TEST_F(RaycastTest, LinecastStopsAtItsEnd) {
    EXPECT_EQ(Name(Physics::Linecast({0, 0, 0}, {1.4f, 0, 0})), "");
    EXPECT_EQ(Name(Physics::Linecast({0, 0, 0}, {1.6f, 0, 0})), "Crate0");
    // Crate9 is nearer to this start, but the mask leaves only layer 8.
    EXPECT_EQ(Name(Physics::Linecast({10, 0, 0}, {0, 0, 0}, 1 << 8)), "Crate8");
}

TEST_F(RaycastTest, DefaultMaskSkipsIgnoreRaycastAndTriggersFollowTheSetting) {
    // Three boxes stand one behind another along z, so each cast names the first one its mask and
    // trigger rule let through.
    SceneObject* hidden = Box("Hidden", {0, 0, 1}, {1, 1, 0.2f});
    hidden->SetLayer(LayerMask::kIgnoreRaycastLayer);
    SceneObject* zone = Box("Zone", {0, 0, 3}, {1, 1, 0.2f});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Box("Back", {0, 0, 5}, {1, 1, 0.2f});
    EXPECT_EQ(Name(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "Zone");
    EXPECT_EQ(Name(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, Physics::kAllLayers)),
              "Hidden");
    EXPECT_EQ(Name(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                                    QueryTriggerInteraction::Ignore)),
              "Back");
    // The global setting decides only for casts that name no trigger rule; the Collide passed
    // below overrides it.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Name(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "Back");
    EXPECT_EQ(Name(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                                    QueryTriggerInteraction::Collide)),
              "Zone");
}

TEST_F(RaycastTest, CastsSeeTransformsMovedSinceTheLastStep) {
    SceneObject* mover = Box("Mover", {0, 10, 0}, {1, 1, 1});
    // The step settles Mover at y = 10 first, so the next cast has to notice a move made after it.
    // The move also clears the y axis, or the upward cast at the end would find Mover there.
    Steps(1);
    mover->GetTransform().SetPosition({0, 0, -3});
    EXPECT_EQ(Name(Physics::Raycast({0, 0, 0}, {0, 0, -1})), "Mover");
    SceneObject* fresh = Box("Fresh", {0, 3, 0}, {1, 1, 1});
    EXPECT_EQ(Name(Physics::Raycast({0, 0, 0}, {0, 1, 0})), "Fresh") << "a collider made this frame";
    Object::DestroyImmediate(fresh);
    // Destroying a collider must take it out of queries at once, without a step.
    EXPECT_EQ(Name(Physics::Raycast({0, 0, 0}, {0, 1, 0})), "");
}

TEST_F(RaycastTest, DegenerateRaysMeetNothing) {
    // Covers a direction of zero length, a start that is not a number, a negative length and a
    // line whose ends coincide; each must give a plain miss.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}).has_value());
    EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {1, 0, 0}).has_value());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, -1.0f).has_value());
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 0}).has_value());
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 0}).empty());
}

// Uses no fixture, so no TestWorld is created here, and the queries must still answer with a miss
// or a default.
TEST(RaycastWithoutWorld, MeetsNothingAndGivesDefaults) {
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}).has_value());
    EXPECT_EQ(Physics::gravity(), Physics::kDefaultGravity);
    EXPECT_TRUE(Physics::queriesHitTriggers());
}

}  // namespace
}  // namespace engine::testing
