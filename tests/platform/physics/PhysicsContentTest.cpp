/*
 * Checks that physics components get their fields from JSON content and from Instantiate, and that
 * constraint flags turn into text and back. Load takes the path of real content: parse, build the
 * objects, hand the root to the active scene. The tests then read the getters, and two of them
 * also check that the collider really reached the physics world.
 */
#include "PhysicsScene.h"

#include "platform/content/ContentError.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/CapsuleCollider.h"

#include <nlohmann/json.hpp>

namespace engine::testing {
namespace {

class PhysicsContentTest : public PhysicsScene {
protected:
    // Only the first root is kept, and its ownership passes to the scene, so the text must hold at
    // least one object. Errors from parsing or building pass straight to the caller, which the
    // bad-constraint test relies on.
    SceneObject* Load(const char* text) {
        LoadContext ctx("test.json");
        auto roots = ContentLoader::BuildObjects(nlohmann::json::parse(text), ctx);
        return world.app().Scenes().GetActiveScene().AddRoot(std::move(roots.front()));
    }
};

TEST_F(PhysicsContentTest, ComponentsAndTheirFieldsLoadFromContent) {
    // The capsule is named with its namespace and the other types without it, so both spellings
    // must resolve. Flags are joined by a bar in one string.
    SceneObject* ball = Load(R"({"objects": [{"id": 1, "name": "Ball", "position": [0, 2, 0], "components": [
        {"type": "Rigidbody", "fields": {"mass": 3, "drag": 0.5, "useGravity": false, "isKinematic": false,
            "collisionDetectionMode": "ContinuousDynamic", "constraints": "FreezePositionY|FreezeRotation"}},
        {"type": "SphereCollider", "fields": {"radius": 0.3, "center": [0, 0.1, 0], "isTrigger": false,
            "material": {"friction": 0, "bounciness": 1, "bounceCombine": "Maximum"}}},
        {"type": "engine.CapsuleCollider", "enabled": false, "fields": {"radius": 0.2, "height": 1.5, "direction": 2}},
        {"type": "BoxCollider", "fields": {"size": [1, 2, 3], "isTrigger": true}}]}]})");
    const Rigidbody& body = BodyOf(ball);
    EXPECT_EQ(body.mass(), 3.0f);
    EXPECT_EQ(body.drag(), 0.5f);
    EXPECT_FALSE(body.useGravity());
    EXPECT_EQ(body.collisionDetectionMode(), CollisionDetectionMode::ContinuousDynamic);
    EXPECT_EQ(body.constraints(),
              RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    const auto* sphere = ball->GetComponent<SphereCollider>();
    EXPECT_EQ(sphere->radius(), 0.3f);
    EXPECT_EQ(sphere->center(), glm::vec3(0, 0.1f, 0));
    EXPECT_EQ(sphere->material().bounciness, 1.0f);
    EXPECT_EQ(sphere->material().bounceCombine, PhysicMaterialCombine::Maximum);
    // The JSON leaves frictionCombine out, so a partly given material must keep the default for
    // it.
    EXPECT_EQ(sphere->material().frictionCombine, PhysicMaterialCombine::Average) << "defaults stay";
    const auto* capsule = ball->GetComponent<CapsuleCollider>();
    EXPECT_FALSE(capsule->enabled());
    // A disabled collider still loads its fields but must stay out of the world.
    EXPECT_FALSE(capsule->IsInWorld());
    EXPECT_EQ(capsule->direction(), 2);
    EXPECT_TRUE(ball->GetComponent<BoxCollider>()->isTrigger());

    // The ray runs at y = 2.1, the ball's height of 2 plus the sphere's centre offset of 0.1. It
    // starts at z = -5 and meets the surface at z = -0.3, hence 4.7. Triggers are ignored because
    // the trigger box, 3 deep, would otherwise be met first at z = -1.5, a distance of 3.5.
    const auto hit = Physics::Raycast({0, 2.1f, -5}, {0, 0, 1}, Physics::kInfinity, Physics::kAllLayers,
                                      QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.7f, 1e-3f) << "the sphere around its centre";
    EXPECT_EQ(hit->rigidbody(), &body);
}

TEST_F(PhysicsContentTest, BadConstraintNamesFailTheLoadWithThePath) {
    // A try block instead of a throw assertion, because the caught error is examined twice: its
    // message must quote the bad name and its path must lead to the field.
    try {
        Load(R"({"objects": [{"id": 1, "name": "B", "components": [
            {"type": "Rigidbody", "fields": {"constraints": "FreezePositionW"}}]}]})");
        // Reached only when the load wrongly succeeds.
        FAIL() << "expected a content error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("FreezePositionW"), std::string::npos) << e.what();
        EXPECT_NE(e.jsonPath().find("constraints"), std::string::npos) << e.jsonPath();
    }
}

TEST_F(PhysicsContentTest, InstantiateCopiesEveryRegisteredField) {
    SceneObject* original = world.Create("Original");
    Rigidbody* body = original->AddComponent<Rigidbody>();
    body->SetMass(4);
    body->SetAngularDrag(0.3f);
    body->SetIsKinematic(true);
    body->SetConstraints(RigidbodyConstraints::FreezeAll);
    auto* capsule = original->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(3);
    capsule->SetDirection(0);
    capsule->SetCenter({1, 0, 0});
    PhysicMaterial m;
    m.friction = 0.1f;
    capsule->SetMaterial(m);
    capsule->SetIsTrigger(true);

    SceneObject* copy = Instantiate(*original);
    const Rigidbody* b = copy->GetComponent<Rigidbody>();
    EXPECT_EQ(b->mass(), 4.0f);
    EXPECT_EQ(b->angularDrag(), 0.3f);
    EXPECT_TRUE(b->isKinematic());
    EXPECT_EQ(b->constraints(), RigidbodyConstraints::FreezeAll);
    const auto* c = copy->GetComponent<CapsuleCollider>();
    EXPECT_EQ(c->radius(), 0.4f);
    EXPECT_EQ(c->height(), 3.0f);
    EXPECT_EQ(c->direction(), 0);
    EXPECT_EQ(c->center(), glm::vec3(1, 0, 0));
    EXPECT_EQ(c->material().friction, 0.1f);
    EXPECT_TRUE(c->isTrigger());
    // No step runs between the copy and this check, so the copied collider must enter the world
    // during Instantiate.
    EXPECT_TRUE(c->IsInWorld());
    // The copy's collider must belong to the copy's own body, not to the one on the original.
    EXPECT_EQ(c->attachedRigidbody(), b);
}

// Converting names needs no world, so this test does without the fixture.
TEST(RigidbodyConstraintsText, NamesRoundTrip) {
    struct Case {
        RigidbodyConstraints value;
        const char* text;
    };
    // A full set of flags is written under its group name, such as FreezeRotation, while a mix is
    // written as single names joined by a bar.
    const Case cases[] = {
        {RigidbodyConstraints::None, "None"},
        {RigidbodyConstraints::FreezeAll, "FreezeAll"},
        {RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
        {RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationZ,
         "FreezePositionX|FreezeRotationZ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RigidbodyConstraintsNames::Text(c.value), c.text);
        // Starts from a value other than None, so the None row passes only if Parse writes its
        // result.
        RigidbodyConstraints parsed = RigidbodyConstraints::FreezeAll;
        ASSERT_TRUE(RigidbodyConstraintsNames::Parse(c.text, parsed)) << c.text;
        EXPECT_EQ(parsed, c.value) << c.text;
    }
    RigidbodyConstraints parsed = RigidbodyConstraints::None;
    // Spaces around the bar are accepted, and a group name may be mixed with a single axis.
    EXPECT_TRUE(RigidbodyConstraintsNames::Parse("FreezePosition | FreezeRotationY", parsed));
    EXPECT_EQ(parsed, RigidbodyConstraints::FreezePosition | RigidbodyConstraints::FreezeRotationY);
    // The trailing bar leaves an empty name after it, which must be refused.
    EXPECT_FALSE(RigidbodyConstraintsNames::Parse("FreezePosition|", parsed));
    EXPECT_FALSE(RigidbodyConstraintsNames::Parse("freezeall", parsed)) << "names are exact";
}

}  // namespace
}  // namespace engine::testing
