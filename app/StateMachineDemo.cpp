/*
 * Assembles a playable scene in code: a camera, a floor, Bob with a label wired to him, a figure
 * made of separate limbs, and on-screen buttons. Components are joined through plain pointers, so
 * whatever one points to has to be created before it is wired. Buttons and keyboard meet at the
 * key code: a button's click calls a KeyPresser that holds the code of its key. A separate
 * function registers a dump section, which looks Bob up only when the dump is built.
 */
#include "StateMachineDemo.h"

#include "StateDump.h"
#include "platform/base/EnumReflection.h"

#include "platform/core/Scene.h"
#include "platform/input/KeyPresser.h"
#include "platform/input/KeyTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/TextLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventDispatcher.h"
#include "shooter/ToggleRagdoll.h"
#include "statemachine/Example/BobScript.h"
#include "statemachine/Example/BobStateLabel.h"

namespace {

// One on-screen key. The letter also goes into the object's name, so "W" gives "KeyW".
struct KeyButtonLook {
    engine::KeyCode key;
    const char* letter;
    const char* caption;
    unsigned color;
};

// The demo's keys as buttons, in two rows along the bottom of the screen (reference units of a
// 1080 by 1920 canvas): a finger or the mouse does what the key does.
constexpr KeyButtonLook kKeyButtons[] = {
    {engine::KeyCode::W, "W", "WALK", 0x3FA8F5},    {engine::KeyCode::R, "R", "RUN", 0x2BB673},
    {engine::KeyCode::A, "A", "ATTACK", 0xF28C28},  {engine::KeyCode::P, "P", "PAUSE", 0x8B6FE8},
    {engine::KeyCode::D, "D", "DIE", 0xF2546A},     {engine::KeyCode::S, "S", "REVIVE", 0x1FB5B5},
    {engine::KeyCode::T, "T", "RAGDOLL", 0xE0A800},
};
// Four buttons and three gaps take 4 * 240 + 3 * 24 = 1032 units, which just fits the canvas width
// of 1080.
constexpr float kButtonWidth = 240.0f;
constexpr float kButtonHeight = 170.0f;
constexpr float kButtonGap = 24.0f;

// Adds a text child whose box is a fraction of its parent: with sizeDelta at zero the anchors
// alone set the size, so 0.4 to 1 on a button 170 high gives 102 units. The label is returned so
// that the caller can colour it.
engine::Text* AddText(engine::SceneObject& parent, const char* name, const std::string& text, float size,
                      glm::vec2 anchorMin, glm::vec2 anchorMax) {
    engine::SceneObject* object = engine::SceneObject::Create(name, &parent.GetTransform());
    engine::RectTransform& rect = engine::RectTransform::EnsureOn(*object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.sizeDelta = {0, 0};
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = size;
    label->bold = true;
    label->alignment = engine::TextAnchor::MiddleCenter;
    // The text lies over the button's face and must not catch the tap meant for it.
    label->raycastTarget = false;
    return label;
}

void AddKeyButtons(engine::Scene& scene) {
    engine::SceneObject* events = scene.CreateRoot("EventSystem");
    events->AddComponent<engine::UiEventDispatcher>();
    engine::SceneObject* canvas = scene.CreateRoot("Canvas");
    engine::RectTransform::EnsureOn(*canvas);
    canvas->AddComponent<engine::Canvas>();

    constexpr int kPerRow = 4;
    const int count = static_cast<int>(std::size(kKeyButtons));
    for (int i = 0; i < count; ++i) {
        const KeyButtonLook& look = kKeyButtons[i];
        const int row = i / kPerRow;
        // The second row holds what the first leaves, here 7 - 4 = 3. This suits four to eight
        // keys; a ninth would need a third row, which neither this nor the height below allows
        // for.
        const int inRow = row == 0 ? kPerRow : count - kPerRow;
        // Counted from the middle of the row, so that both rows are centred: -1.5 to 1.5 for four
        // buttons, -1 to 1 for three. The first button lands at x = -1.5 * 264 = -396.
        const float column = static_cast<float>(i % kPerRow) - 0.5f * static_cast<float>(inRow - 1);
        engine::SceneObject* object =
            engine::SceneObject::Create(std::string("Key") + look.letter, &canvas->GetTransform());
        engine::RectTransform& rect = engine::RectTransform::EnsureOn(*object);
        rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        rect.sizeDelta = {kButtonWidth, kButtonHeight};
        // Measured from the bottom middle of the canvas. Row 0 is the upper one, centred at 80 +
        // 85 + 194 = 359; row 1 is centred at 165, which leaves 80 units free beneath it.
        rect.anchoredPosition = {column * (kButtonWidth + kButtonGap),
                                 80.0f + kButtonHeight * 0.5f + (1 - row) * (kButtonHeight + kButtonGap)};
        auto* face = object->AddComponent<engine::Image>();
        face->color = engine::Color::Hex(look.color);
        face->cornerRadius = 36.0f;
        auto* presser = object->AddComponent<engine::KeyPresser>();
        presser->key = look.key;
        auto* button = object->AddComponent<engine::Button>();
        button->targetGraphic = face;
        // The method is named in a string, so renaming Press means changing it here too.
        button->onClick.AddCall(presser, "Press");
        AddText(*object, "Letter", look.letter, 72, {0.0f, 0.4f}, {1.0f, 1.0f})->color =
            engine::Color::White();
        AddText(*object, "Caption", look.caption, 34, {0.0f, 0.05f}, {1.0f, 0.42f})->color =
            engine::Color::White();
    }
}

}  // namespace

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

    engine::SceneObject* labelObject = scene.CreateRoot("StateLabel");
    labelObject->GetTransform().SetPosition({0, 2.1f, 0});
    auto* label = labelObject->AddComponent<engine::TextLabel>();
    label->size = 0.6f;
    label->outlineColor = engine::Color::Hex(0x3B2A6B);
    auto* shower = labelObject->AddComponent<BobStateLabel>();
    // The label component gets Bob as well as the two things that show him, his text and his
    // capsule, which is why Bob is built first.
    shower->bob = bob;
    shower->label = label;
    shower->body = body;

    // A little figure beside Bob that collapses into a ragdoll when T is pressed.
    engine::SceneObject* figure = scene.CreateRoot("Figure");
    figure->GetTransform().SetPosition({1.7f, 0, 0});
    figure->GetTransform().SetEulerAngles({0, 0, -25});  // leans, so it topples once it goes limp
    auto* ragdoll = figure->AddComponent<ZarvoGame::ToggleRagdoll>();
    auto* whole = figure->AddComponent<engine::BoxCollider>();
    // Two units high and centred at 1, the box reaches from the figure's feet to just above the
    // head, whose top is at 1.75 + 0.21 = 1.96.
    whole->SetSize({0.9f, 2.0f, 0.5f});
    whole->SetCenter({0, 1.0f, 0});
    ragdoll->mainCol = whole;
    struct Limb {
        const char* name;
        glm::vec3 position, size;
        unsigned colour;
    };
    // Positions are relative to the figure, so its place and lean carry over to every limb.
    const Limb limbs[] = {{"Head", {0, 1.75f, 0}, {0.42f, 0.42f, 0.42f}, 0xFFC93C},
                          {"Torso", {0, 1.15f, 0}, {0.6f, 0.7f, 0.35f}, 0xF2546A},
                          {"LeftLeg", {-0.16f, 0.4f, 0}, {0.22f, 0.75f, 0.25f}, 0x3FA8F5},
                          {"RightLeg", {0.16f, 0.4f, 0}, {0.22f, 0.75f, 0.25f}, 0x3FA8F5}};
    for (const Limb& limb : limbs) {
        engine::SceneObject* part = engine::SceneObject::Create(limb.name, &figure->GetTransform());
        part->GetTransform().SetLocalPosition(limb.position);
        auto* look = part->AddComponent<engine::MeshRenderer>();
        // The shape hangs on the first letter of the name: only "Head" becomes a sphere, and
        // another limb starting with H would too.
        look->mesh = limb.name[0] == 'H' ? engine::PrimitiveMesh::Sphere : engine::PrimitiveMesh::Cube;
        look->size = limb.size;
        look->color = engine::Color::Hex(limb.colour);
        // Inside this loop "body" is the limb's rigid body and hides Bob's renderer of the same
        // name.
        auto* body = part->AddComponent<engine::Rigidbody>();
        // Until the ragdoll is switched on, limbs are kinematic with their colliders off, and the
        // one large box stands for the whole figure.
        body->SetIsKinematic(true);
        auto* collider = part->AddComponent<engine::BoxCollider>();
        collider->SetSize(limb.size);
        collider->SetEnabled(false);
        // Both lists grow together, so the same index means the same limb in each.
        ragdoll->listOfBodies.push_back(body);
        ragdoll->listOfColliders.push_back(collider);
    }
    auto* toggle = figure->AddComponent<engine::KeyTrigger>();
    toggle->key = engine::KeyCode::T;
    toggle->onPressed.AddCall(ragdoll, "RagdollActive");
    // Gives the limbs a floor to land on. It is slightly wider than the drawn disc, 7 against 6.
    ground->AddComponent<engine::BoxCollider>()->SetSize({7, 0.05f, 7});

    engine::SceneObject* help = scene.CreateRoot("Keys");
    help->GetTransform().SetPosition({0, 3.6f, 0});
    auto* keys = help->AddComponent<engine::TextLabel>();
    keys->text = "W walk  R run  A attack  D die  S revive  P pause  T ragdoll";
    keys->size = 0.22f;
    keys->outlineColor = engine::Color::Hex(0x3B2A6B);

    AddKeyButtons(scene);
}

namespace ringshot {

void AddStateMachineStateSection() {
    // The search runs at each dump, so no pointer to Bob is kept that could outlive his scene.
    StateDump::Add("stateMachine", []() -> nlohmann::json {
        using ZarvoGame::FiniteStateMachineSystem::Example::BobScript;
        using ZarvoGame::FiniteStateMachineSystem::Example::BobStates;
        auto* bob = engine::SceneObject::FindObjectOfType<BobScript>();
        // Covers both a scene without Bob and a Bob who has no state yet; either way the field is
        // null.
        if (!bob || !bob->CurrentState()) return nullptr;
        return {{"state", std::string(engine::EnumInfo<BobStates>::Name(*bob->CurrentState()))}};
    });
}

}  // namespace ringshot
