// The shipped levels as the engine loads them: every template is read with the real types (a
// misspelt field or method fails the load), then checked for what the game relies on — the
// ring bookkeeping lists, bricks that a ball can strike and that hide when broken, a turret whose
// shooters fire outwards in the balls' plane, a wall that sends missed balls back, and rings
// that fit the camera's view while they are being cleared.
#include "GameContent.h"
#include "framework/events/GameEventListener.h"
#include "level/Level.h"
#include "level/LevelSettings.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "shooter/BallController.h"
#include "shooter/CurrentLevelManager.h"
#include "shooter/PlayerController.h"
#include "shooter/StoneController.h"
#include "shooter/WallController.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace {

using Game::Scripts::LevelManagement::Level;
using Game::Scripts::LevelManagement::LevelSettings;
using ZarvoGame::BallController;
using ZarvoGame::CurrentLevelManager;
using ZarvoGame::PlayerController;
using ZarvoGame::StoneController;
using ZarvoGame::WallController;
using ZarvoGame::EventBroadcastSystem::Listeners::GameEventListener;

// Layer numbers the templates must carry: bricks, the loose parts of stone bricks, and balls. The
// default layer 0 is left to the outer walls, which the wall test picks out by it.
constexpr int kBrickLayer = 10;
constexpr int kDebrisLayer = 9;
constexpr int kBallLayer = 8;

// Loads the level catalogue from the committed assets before each test and keeps plain pointers to
// its templates. The asset database is reached through static calls and so is shared between
// tests; it is cleared on both sides of a test so that one test's loads do not carry over into the
// next.
class GeneratedLevels : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, which is why the tests use
    // settings and the template pointers without checking them again.
    void SetUp() override {
        engine::AssetDatabase::Clear();
        engine::AssetDatabase::SetRoot(RINGSHOT_ASSETS_DIR);
        settings = engine::AssetDatabase::Load<LevelSettings>("Resources/LevelSettings");
        ASSERT_NE(settings, nullptr);
        // The templates come from the whole catalogue, play order and random pool together, so a
        // test looping over them covers both.
        for (const auto& ref : settings->allLevelTemplates) {
            ASSERT_TRUE(ref) << "a catalogue entry did not load";
            templates.push_back(ref.Get());
        }
    }
    void TearDown() override { engine::AssetDatabase::Clear(); }

    engine::testing::TestWorld world;
    LevelSettings* settings = nullptr;
    std::vector<engine::ObjectTemplate*> templates;
};

// Collects the distinct targets of a reference list. Repeats collapse, so comparing the size of
// the set with the size of the list shows whether something is listed twice.
template <typename T>
std::set<const T*> Set(const std::vector<engine::Ref<T>>& refs) {
    std::set<const T*> out;
    for (const auto& ref : refs) out.insert(ref.Get());
    return out;
}

// Distance from the vertical axis through the origin; the height is ignored. A point at (3, 5, 4)
// gives 5. For a brick this is the radius of its ring, for a shooter its distance from the
// turret's axis.
float HorizontalDistance(const glm::vec3& p) {
    return std::sqrt(p.x * p.x + p.z * p.z);
}

TEST_F(GeneratedLevels, TheCatalogueHoldsEveryLevelOnceInPlayOrderAndAPool) {
    const std::size_t sorted = settings->editorSortedLevelTemplates.size();
    const std::size_t random = settings->editorRandomLevelTemplates.size();
    EXPECT_GE(sorted, 12u);
    EXPECT_GE(random, 3u);
    EXPECT_EQ(settings->totalLevelCount, static_cast<int>(templates.size()));
    // The two lists must add up to the whole catalogue: 12 sorted and 3 random levels need 15
    // templates. The name lookups below then tie the entries of both lists to that catalogue.
    EXPECT_EQ(templates.size(), sorted + random);
    std::set<std::string> names;
    // insert reports false for a name already in the set, so two templates with the same root name
    // fail here. Names can then stand for levels in the lookups that follow.
    for (const auto* level : templates)
        EXPECT_TRUE(names.insert(level->root()->Name()).second) << level->root()->Name();
    for (const auto& ref : settings->editorSortedLevelTemplates)
        EXPECT_TRUE(names.contains(ref->root()->Name()));
    for (const auto& ref : settings->editorRandomLevelTemplates)
        EXPECT_TRUE(names.contains(ref->root()->Name()));
    EXPECT_EQ(settings->editorSortedLevelTemplates.front()->root()->Name(), "Level 1");
}

TEST_F(GeneratedLevels, TheFirstLevelIsSmallAndQuickAndLaterOnesGrowToEveryKind) {
    const auto* first =
        settings->editorSortedLevelTemplates.front()->root()->GetComponent<CurrentLevelManager>();
    ASSERT_NE(first, nullptr);
    // One camera layer per ring, so the opening level has exactly two rings.
    EXPECT_EQ(first->listOfCameraLayerslist.size(), 2u);
    EXPECT_LE(first->listOfWallControllers.size(), 30u);
    for (const auto& brick : first->listOfWallControllers) {
        EXPECT_GE(brick->healthCount, 1);
        EXPECT_LE(brick->healthCount, 3);
    }

    // Gathered over the whole play order, not per level: a single level may lack some kinds as
    // long as the others supply them. The random pool is left out, so a kind found only there does
    // not count.
    std::set<WallController::Kind> kinds;
    std::size_t mostRings = 0;
    for (const auto& ref : settings->editorSortedLevelTemplates) {
        const auto* level = ref->root()->GetComponent<CurrentLevelManager>();
        mostRings = std::max(mostRings, level->listOfCameraLayerslist.size());
        for (const auto& brick : level->listOfWallControllers) kinds.insert(brick->kind());
    }
    EXPECT_GE(mostRings, 6u);
    EXPECT_EQ(kinds.size(), 5u) << "coin, stone, buff, money and plain bricks all appear";
}

// Checks that the separate lists naming a level's bricks and rings agree with the object tree and
// with one another. The manager lists bricks flat, by camera layer and by map layer, and the
// turret lists rings by turning direction.
TEST_F(GeneratedLevels, EveryBrickIsListedOnceAndItsRingTurns) {
    for (const auto* tpl : templates) {
        SCOPED_TRACE(tpl->root()->Name());
        const engine::SceneObject* root = tpl->root();
        ASSERT_NE(root->GetComponent<Level>(), nullptr);
        const auto* level = root->GetComponent<CurrentLevelManager>();
        ASSERT_NE(level, nullptr);
        const PlayerController* turret = level->playerController.Get();
        ASSERT_NE(turret, nullptr);

        const auto everyBrick = root->GetComponentsInChildren<WallController>(true);
        // Both sizes are needed. With three bricks A, B and C, a list of A, A, B has the right
        // length but only two distinct entries, while A, A, B, C has three distinct entries but is
        // one too long.
        EXPECT_EQ(Set(level->listOfWallControllers).size(), everyBrick.size());
        EXPECT_EQ(level->listOfWallControllers.size(), everyBrick.size()) << "no brick listed twice";
        // Fatal, because the loop below uses one ring index for both lists.
        ASSERT_EQ(level->maps.listOfLayers.size(), level->listOfCameraLayerslist.size());

        // The turret holds its rings as transforms in two lists, one for each direction; as sets
        // they can be searched by a brick's parent.
        const auto right = Set(turret->listOfTurningRightLayers), left = Set(turret->listOfTurningLeftLayers);
        std::size_t counted = 0;
        float lastRadius = 0;
        for (std::size_t r = 0; r < level->listOfCameraLayerslist.size(); ++r) {
            const auto& camera = level->listOfCameraLayerslist[r].listOfBricks;
            const auto& map = level->maps.listOfLayers[r].listOfLayerBricks;
            ASSERT_FALSE(camera.empty());
            EXPECT_EQ(camera.size(), map.size());
            counted += camera.size();
            // The parent of the first brick stands for the ring. The loop over the bricks then
            // holds the rest of them to this same parent.
            const engine::Transform* ring = camera.front()->GetTransform().parent();
            ASSERT_NE(ring, nullptr);
            // One kinematic body per ring, turned one way or the other by the turret.
            const auto* body = ring->GetSceneObject().GetComponent<engine::Rigidbody>();
            ASSERT_NE(body, nullptr);
            EXPECT_TRUE(body->isKinematic());
            // Comparing the two booleans for inequality is an exclusive or: a ring in neither list
            // would never turn, and one in both would be driven both ways, so either case fails.
            EXPECT_NE(right.contains(ring), left.contains(ring)) << ring->GetSceneObject().Name();
            // Inner rings first: the camera backs away ring by ring.
            const float radius = HorizontalDistance(camera.front()->GetTransform().position());
            // Strictly greater, starting from 0: two rings at one radius fail, and so does a first
            // ring whose brick sits on the axis.
            EXPECT_GT(radius, lastRadius);
            lastRadius = radius;
            for (std::size_t b = 0; b < camera.size(); ++b) {
                // Both layer lists must name the same brick at the same position, not merely hold
                // the same bricks in some order.
                EXPECT_EQ(camera[b].Get(), map[b].Get());
                EXPECT_EQ(camera[b]->GetTransform().parent(), ring) << "a ring's bricks turn with it";
            }
        }
        // The layers together must account for all bricks in the tree, so a brick in the flat list
        // but in no ring is noticed.
        EXPECT_EQ(counted, everyBrick.size());
        // Catches a surplus transform that the check per ring cannot see: with 6 rings, 3 turning
        // right and 4 turning left make 7.
        EXPECT_EQ(right.size() + left.size(), level->listOfCameraLayerslist.size());
    }
}

// Goes through the bricks of all templates. The checks before the switch hold for any kind, and
// the switch adds what the particular kind needs.
TEST_F(GeneratedLevels, BricksCanBeStruckHideWhenBrokenAndKeepTheirEffectsOutside) {
    for (const auto* tpl : templates) {
        SCOPED_TRACE(tpl->root()->Name());
        for (const WallController* brick : tpl->root()->GetComponentsInChildren<WallController>(true)) {
            SCOPED_TRACE(brick->GetSceneObject().Name());
            const engine::SceneObject& object = brick->GetSceneObject();
            // The layer is tested on the object that carries the controller, the same object that
            // must carry the collider.
            EXPECT_EQ(object.layer(), kBrickLayer);
            const auto* collider = object.GetComponent<engine::BoxCollider>();
            ASSERT_NE(collider, nullptr) << "a ball finds the brick on the object of the collider it strikes";
            EXPECT_EQ(brick->mainObject.Get(), &brick->GetTransform()) << "the break hides the collider too";
            // The balls fly at height 0.
            EXPECT_LT(std::abs(brick->GetTransform().position().y), 0.01f);
            // A brick starts unbroken with at least one point of health, so there is something
            // left for a ball to take away.
            EXPECT_GT(brick->healthCount, 0);
            EXPECT_FALSE(brick->amIBroken);
            ASSERT_NE(brick->healthText.Get(), nullptr);
            ASSERT_NE(brick->particles.Get(), nullptr);
            ASSERT_NE(brick->moneyText.Get(), nullptr);
            // Breaking hides the brick's own object together with its children. Particles and
            // money text placed below it would vanish at the moment they are meant to be seen, so
            // both must hang elsewhere in the tree.
            EXPECT_FALSE(brick->particles->GetTransform().IsChildOf(brick->GetTransform()));
            EXPECT_FALSE(brick->moneyText->GetTransform().IsChildOf(brick->GetTransform()));
            EXPECT_LT(brick->startPosY, brick->endPosY);
            // A buff brick may pay nothing, any other kind must pay at least 1. The added 1
            // excuses the buff: 0 + 1 passes, whereas a plain brick with 0 dollars stays at 0 and
            // fails.
            EXPECT_GT(brick->brickDolar + (brick->kind() == WallController::Kind::Buff ? 1 : 0), 0);

            switch (brick->kind()) {
                case WallController::Kind::Coin:
                    ASSERT_NE(brick->coinTemplate.Get(), nullptr);
                    ASSERT_NE(brick->firstCoinTransform.Get(), nullptr);
                    ASSERT_NE(brick->coinTransformEmpty.Get(), nullptr);
                    // The first coin belongs to the brick's subtree, so it is hidden and turned
                    // along with the brick.
                    EXPECT_TRUE(brick->firstCoinTransform->IsChildOf(brick->GetTransform()));
                    break;
                case WallController::Kind::Money:
                    ASSERT_NE(brick->moneyMesh.Get(), nullptr);
                    // The mesh is scaled one unit in height per point of health: a money brick of
                    // 9 must start at a y scale of 9. Its maximum health has to equal the starting
                    // health as well, so the brick begins full.
                    EXPECT_FLOAT_EQ(brick->moneyMesh->localScale().y, static_cast<float>(brick->healthCount));
                    EXPECT_EQ(brick->maxHealthCount, brick->healthCount);
                    break;
                case WallController::Kind::Buff:
                    // The income buff divides by its factor when it ends.
                    EXPECT_GE(brick->incomeMultiplier, 1);
                    // A duration of zero would leave the buff no time to act.
                    EXPECT_GT(brick->incomeTime, 0);
                    break;
                case WallController::Kind::Stone: {
                    // Total health is split between the stone and the gem inside it. For 12 points
                    // with a gem of 3, the stone's share must be 9; the gem keeps at least 1, so
                    // something remains after the stone has gone.
                    EXPECT_EQ(brick->maxStoneHealth, brick->healthCount - brick->gemHealth);
                    EXPECT_GE(brick->gemHealth, 1);
                    ASSERT_NE(brick->gemTransform.Get(), nullptr);
                    ASSERT_NE(brick->stoneObject.Get(), nullptr);
                    ASSERT_NE(brick->textStoneObject.Get(), nullptr);
                    ASSERT_NE(brick->textGemObject.Get(), nullptr);
                    // The gem's text sits below the gem, so it follows the gem's movement and
                    // visibility.
                    EXPECT_TRUE(brick->textGemObject->GetTransform().IsChildOf(*brick->gemTransform));
                    // Holds the part counts of the different looks. Looks with equal counts
                    // collapse into one entry, which is what the size check after the loop relies
                    // on.
                    std::set<std::size_t> layouts;
                    for (const auto& look : brick->listOfStoneControllers) {
                        ASSERT_NE(look.Get(), nullptr);
                        const auto& parts = look->stoneParts.listOfStoneBodies;
                        layouts.insert(parts.size());
                        // Integer division gives the health per part. A stone share of 9 over 4
                        // parts gives 2 and passes; 3 over 4 gives 0 and fails, since there would
                        // be more parts than points to break them with.
                        EXPECT_GE(brick->maxStoneHealth / static_cast<int>(parts.size()), 1)
                            << "a part breaks every step";
                        for (const auto& part : parts) {
                            ASSERT_NE(part.Get(), nullptr);
                            EXPECT_TRUE(part->isKinematic()) << "parts stay on the ring until broken";
                            // Loose parts lie on a different layer from the brick itself, so the
                            // two can be told apart in collisions.
                            EXPECT_EQ(part->GetSceneObject().layer(), kDebrisLayer);
                            // The parts hang below the stone object, so they are shown and hidden
                            // with it until they break off.
                            EXPECT_TRUE(part->GetTransform().IsChildOf(brick->stoneObject->GetTransform()));
                        }
                    }
                    EXPECT_GE(layouts.size(), 2u) << "stone looks differ in their parts";
                    break;
                }
                // Nothing is needed beyond the shared checks above.
                case WallController::Kind::Plain:
                    break;
            }
        }
    }
}

// Works from the listeners towards the bricks: it first gathers the targets that the event would
// call, then looks up each brick among them. A brick may be served by a listener anywhere in the
// level's tree, not necessarily on its own object.
TEST_F(GeneratedLevels, EveryBrickListensForTheIncomeBuff) {
    for (const auto* tpl : templates) {
        SCOPED_TRACE(tpl->root()->Name());
        std::set<const engine::Object*> listening;
        for (const auto* listener : tpl->root()->GetComponentsInChildren<GameEventListener>(true)) {
            ASSERT_NE(listener->gameEvent.Get(), nullptr);
            // Listeners for other events are passed over; a brick bound only to one of those must
            // not count.
            if (listener->gameEvent->assetPath() != "Events/BuffOneEvent") continue;
            // One listener can hold several calls. The method is matched by its name as text, so a
            // renamed handler has to be changed here as well.
            for (const auto& call : listener->boundEventResponse.calls)
                if (call.method == "OnBuffOneIsTriggered") listening.insert(call.target.Get());
        }
        for (const auto* brick : tpl->root()->GetComponentsInChildren<WallController>(true))
            EXPECT_TRUE(listening.contains(brick)) << brick->GetSceneObject().Name();
    }
}

TEST_F(GeneratedLevels, TheTurretFiresOutwardsInTheBallsPlane) {
    for (const auto* tpl : templates) {
        SCOPED_TRACE(tpl->root()->Name());
        const PlayerController* turret =
            tpl->root()->GetComponent<CurrentLevelManager>()->playerController.Get();
        const auto& shooters = turret->listOfAllShootingTransform;
        ASSERT_GE(shooters.size(), 4u);
        // Hatches and cannon particles must be at least as many as the shooters, so a shooter's
        // index stays in range in both lists. More of them is allowed.
        EXPECT_GE(turret->listOfHatcTransform.size(), shooters.size());
        EXPECT_GE(turret->listOfCanonParticles.size(), shooters.size());
        // No shooter counts as open in a freshly loaded level, in line with the inactive shooter
        // objects checked below.
        EXPECT_TRUE(turret->listOfShootingTransform.empty());
        ASSERT_NE(turret->mainTurret.Get(), nullptr);
        ASSERT_NE(turret->visualBallTransform.Get(), nullptr);
        ASSERT_NE(turret->spawnTransform.Get(), nullptr);
        EXPECT_GT(turret->doTime, 0.0f);
        // Above the normal scale of 1, so scaling towards it is a visible stretch.
        EXPECT_GT(turret->endScale.y, 1.0f);
        // Collects the shooters so that one transform listed twice shows up as a size difference
        // after the loop.
        std::set<const engine::Transform*> distinct;
        for (const auto& shooter : shooters) {
            ASSERT_NE(shooter.Get(), nullptr);
            distinct.insert(shooter.Get());
            EXPECT_FALSE(shooter->GetSceneObject().activeSelf()) << "closed until opened";
            const glm::vec3 at = shooter->position();
            EXPECT_LT(std::abs(at.y), 0.01f) << "balls leave in their plane";
            // The dot product of two unit vectors is the cosine of the angle between them, so 0.99
            // allows about 8 degrees. The height is set to 0 so that the shooter is compared with
            // the horizontal direction away from the axis. A shooter facing inwards would give
            // about -1.
            EXPECT_GT(glm::dot(shooter->forward(), glm::normalize(glm::vec3(at.x, 0, at.z))), 0.99f)
                << "outwards";
            // The opening slides it out to depth 0.35 in its port; it rests there once open.
            EXPECT_FLOAT_EQ(shooter->localPosition().z, 0.35f);
        }
        EXPECT_EQ(distinct.size(), shooters.size());

        const engine::ObjectTemplate* ball = turret->ballObject.Get();
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->root()->layer(), kBallLayer);
        const auto* controller = ball->root()->GetComponent<BallController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_NE(controller->infinityObj.Get(), nullptr);
        EXPECT_NE(controller->normalObj.Get(), nullptr);
        ASSERT_NE(controller->rb.Get(), nullptr);
        // With gravity on, a ball would drop out of the plane at height 0 in which the bricks lie.
        EXPECT_FALSE(controller->rb->useGravity());
        const auto* sphere = ball->root()->GetComponent<engine::SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        // A bounciness of 1 is the full value: the ball's own material takes no speed from a
        // rebound.
        EXPECT_FLOAT_EQ(sphere->material().bounciness, 1.0f);

        // Nothing but the bricks stands between a shooter and the first ring.
        const auto* level = tpl->root()->GetComponent<CurrentLevelManager>();
        // One brick is enough to measure by, since the bricks of a ring share a radius; the first
        // layer is the innermost.
        const float firstRing = HorizontalDistance(
            level->listOfCameraLayerslist.front().listOfBricks.front()->GetTransform().position());
        // The 0.3 leaves room for the ball and the depth of a brick: a shooter 1.0 from the axis
        // needs a first ring beyond 1.3.
        for (const auto& shooter : shooters)
            EXPECT_LT(HorizontalDistance(shooter->position()) + 0.3f, firstRing);
    }
}

TEST_F(GeneratedLevels, AWallAllRoundTheLastRingSendsMissedBallsBack) {
    for (const auto* tpl : templates) {
        SCOPED_TRACE(tpl->root()->Name());
        const auto* level = tpl->root()->GetComponent<CurrentLevelManager>();
        const auto& lastRing = level->listOfCameraLayerslist.back().listOfBricks;
        // Outer edge of the last ring: the centre of a brick plus 0.3 for its depth and some
        // clearance. With the last ring at 4.0, a wall has to be centred beyond 4.3.
        const float outer = HorizontalDistance(lastRing.front()->GetTransform().position()) + 0.3f;
        // Walls: static colliders on the default layer, outside the last ring.
        std::vector<glm::vec3> walls;
        for (const auto* box : tpl->root()->GetComponentsInChildren<engine::BoxCollider>(true)) {
            const engine::SceneObject& object = box->GetSceneObject();
            // Picks out the walls by exclusion. Bricks are dropped by their layer, and colliders
            // below a rigidbody because they can move.
            if (object.layer() != 0 || object.GetComponentInParent<engine::Rigidbody>()) continue;
            const glm::vec3 at = box->GetTransform().position();
            EXPECT_GT(HorizontalDistance(at), outer);
            walls.push_back(at);
        }
        // Fatal, since the angle code below reads the first and last elements and needs a list
        // that is not empty.
        ASSERT_GE(walls.size(), 8u);
        // Every direction meets a wall: no gap wider than a wall piece is long.
        std::vector<float> angles;
        // Angle round the vertical axis, measured from +z towards +x, in the range -π to π.
        // Swapping x and z would only shift and mirror the angles; the gaps between them would be
        // the same.
        for (const glm::vec3& at : walls) angles.push_back(std::atan2(at.x, at.z));
        std::sort(angles.begin(), angles.end());
        // Starts with the gap across the seam at ±π, which the loop over neighbours misses. For
        // angles from -170 to 170 degrees it is -170 + 360 - 170 = 20 degrees. The formula needs
        // the sorted order made just above.
        float widest = angles.front() + 2 * std::numbers::pi_v<float> - angles.back();
        for (std::size_t i = 1; i < angles.size(); ++i) widest = std::max(widest, angles[i] - angles[i - 1]);
        // An eighth of a full turn, 45 degrees, between the centres of neighbouring walls.
        EXPECT_LT(widest, 2 * std::numbers::pi_v<float> / 8);
    }
}

// The camera stands crossCount + crossCountMultiplier × (rings cleared + 1) from the origin;
// the ring being cleared must fit across a portrait screen (9:16) at that distance.
TEST_F(GeneratedLevels, EachRingFitsThePortraitViewWhileItIsBeingCleared) {
    // The camera values come from the scene text the generator builds in memory, while the rings
    // come from the committed templates. A change to either side that breaks the fit is therefore
    // caught.
    const auto files = contentgen::GenerateAll();
    const auto scene = nlohmann::json::parse(files.at("Scenes/Game.json"));
    float fieldOfView = 0, crossCount = 0, perRing = 0;
    for (const auto& object : scene["objects"])
        for (const auto& component : object["components"]) {
            // An object may have no tag; the empty default keeps such objects out of the match
            // without an error.
            if (component["type"] == "Camera" && object.value("tag", "") == "MainCamera")
                fieldOfView = component["fields"]["fieldOfView"];
            if (component["type"] == "CameraController") {
                crossCount = component["fields"]["crossCount"];
                perRing = component["fields"]["crossCountMultiplier"];
            }
        }
    // The values start at 0, so a scene in which the camera or its controller was not found stops
    // here and does not pass with meaningless numbers.
    ASSERT_GT(fieldOfView, 0.0f);
    ASSERT_GT(perRing, 0.0f);
    // The field of view is taken as vertical: the tangent of its half is the visible half height
    // at distance 1, and 9/16 turns that into half the width. For 60 degrees this is 0.577 ×
    // 0.5625, about 0.325.
    const float halfWidthPerUnit =
        std::tan(fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f) * 9.0f / 16.0f;
    for (const auto* tpl : templates) {
        SCOPED_TRACE(tpl->root()->Name());
        const auto& rings = tpl->root()->GetComponent<CurrentLevelManager>()->listOfCameraLayerslist;
        for (std::size_t r = 0; r < rings.size(); ++r) {
            // When ring r is being cleared, the r rings inside it are gone, so the factor is r +
            // 1. With a crossCount of 5 and 3 per ring, ring index 1 is seen from 11, where 0.325
            // per unit gives a half width of about 3.57.
            const float distance = crossCount + perRing * static_cast<float>(r + 1);
            // Adds 0.25 to the centre of the brick so that its outer side is in view too, not just
            // its middle.
            const float outer =
                HorizontalDistance(rings[r].listOfBricks.front()->GetTransform().position()) + 0.25f;
            EXPECT_LT(outer, distance * halfWidthPerUnit) << "ring " << r + 1;
        }
    }
}

}  // namespace
