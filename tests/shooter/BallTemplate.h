#pragma once
// A ball template built in code, as the game's: no gravity, flat on Y, a bouncy frictionless
// sphere on the ball layer, both looks as children. Free of the test framework, so the
// benchmarks build it too.

#include "platform/content/ObjectTemplate.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "shooter/BallController.h"
#include "shooter/ShooterLayers.h"

#include <memory>

namespace engine::testing {

inline std::unique_ptr<ObjectTemplate> MakeBallTemplate() {
    auto tpl = ObjectTemplate::CreateEmpty("Ball");
    SceneObject* root = tpl->root();
    root->SetLayer(ZarvoGame::ShooterLayers::Ball);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    auto* sphere = root->AddComponent<SphereCollider>();
    sphere->SetRadius(0.1f);
    PhysicMaterial bouncy;
    bouncy.friction = 0.0f;
    bouncy.bounciness = 1.0f;
    bouncy.bounceCombine = PhysicMaterialCombine::Maximum;
    sphere->SetMaterial(bouncy);
    auto* ball = root->AddComponent<ZarvoGame::BallController>();
    ball->rb = body;
    ball->infinityObj = SceneObject::Create("InfinityLook", &root->GetTransform());
    ball->normalObj = SceneObject::Create("NormalLook", &root->GetTransform());
    return tpl;
}

}  // namespace engine::testing
