/*
 * Links a panel to the panels directly above and below it, and shows or hides it through its scene
 * object's active flag.
 */
#include "menus/Panel.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace Game::Scripts::UI {

RS_DEFINE(Panel, "Game.Scripts.UI") {
    type.Method("Display", &Panel::Display).Method("Hide", &Panel::Hide);
}

void Panel::Start() {
    // Cleared first so that a repeated Start does not list children twice; children without a
    // Panel are skipped.
    children.clear();
    for (const auto& child : GetSceneObject().children())
        if (Panel* panel = child->GetComponent<Panel>()) children.push_back(panel);
    engine::SceneObject* up = GetSceneObject().parentObject();
    parent = up ? up->GetComponent<Panel>() : nullptr;
}

void Panel::Display() {
    GetSceneObject().SetActive(true);
}

void Panel::Hide() {
    GetSceneObject().SetActive(false);
}

bool Panel::IsDisplayed() const {
    return GetSceneObject().activeSelf();
}

}  // namespace Game::Scripts::UI
