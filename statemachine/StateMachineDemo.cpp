/*
 * Builds a small scene in code: a camera, a ground disc, a capsule carrying the state script, a
 * label reporting its state and a line of key help. Each object is a scene root, and the component
 * pointers are kept so that the label can be wired to the script and the body.
 */
#include "statemachine/StateMachineDemo.h"

#include "platform/core/Scene.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/TextLabel.h"
#include "statemachine/Example/BobScript.h"
#include "statemachine/Example/BobStateLabel.h"

void BuildStateMachineDemo(engine::Scene& scene) {
    using namespace ZarvoGame::FiniteStateMachineSystem::Example;
    engine::SceneObject* camera = scene.CreateRoot("Main Camera");
    camera->SetTag(engine::Camera::kMainCameraTag);
    camera->GetTransform().SetPosition({0, 3.0f, -9.0f});
    camera->GetTransform().SetEulerAngles({12, 0, 0});
    camera->AddComponent<engine::Camera>();

    engine::SceneObject* ground = scene.CreateRoot("Ground");
    auto* floor = ground->AddComponent<engine::MeshRenderer>();
    floor->mesh = engine::PrimitiveMesh::Cylinder;
    floor->size = {6, 0.05f, 6};
    floor->color = engine::Color::Hex(0xFFFFFF);

    engine::SceneObject* bobObject = scene.CreateRoot("Bob");
    bobObject->GetTransform().SetPosition({0, 0.62f, 0});
    auto* body = bobObject->AddComponent<engine::MeshRenderer>();
    body->mesh = engine::PrimitiveMesh::Capsule;
    body->size = {0.8f, 0.6f, 0.8f};
    auto* bob = bobObject->AddComponent<BobScript>();

    // The label is a root of its own, not a child of Bob, so its height is a fixed place in the
    // scene and it would not follow if Bob moved.
    engine::SceneObject* labelObject = scene.CreateRoot("StateLabel");
    labelObject->GetTransform().SetPosition({0, 2.1f, 0});
    auto* label = labelObject->AddComponent<engine::TextLabel>();
    label->size = 0.6f;
    label->outlineColor = engine::Color::Hex(0x3B2A6B);
    auto* shower = labelObject->AddComponent<BobStateLabel>();
    // LateUpdate returns early while the script or the text is unset, so both must be assigned for
    // anything to show.
    shower->bob = bob;
    shower->label = label;
    shower->body = body;

    engine::SceneObject* help = scene.CreateRoot("Keys");
    help->GetTransform().SetPosition({0, 3.6f, 0});
    auto* keys = help->AddComponent<engine::TextLabel>();
    keys->text = "W walk  R run  A attack  D die  S revive  P pause";
    keys->size = 0.28f;
    keys->outlineColor = engine::Color::Hex(0x3B2A6B);
}
