/*
 * Replaces a virtual camera's follow offset at start with the one saved under its scene object's
 * name, so renaming that object detaches it from its saved offset.
 */
#include "editor/SavedCameraOffset.h"

#include "framework/SaveData.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/VirtualCamera.h"

namespace Game::Scripts::UI::Components {

RS_DEFINE(SavedCameraOffset, "Game.Scripts.UI.Components") {}

void SavedCameraOffset::Start() {
    engine::VirtualCamera* camera = GetComponent<engine::VirtualCamera>();
    if (!camera) return;
    // Must be read before the saved offset overwrites it, or AuthoredOffset would return the saved
    // one.
    authoredOffset_ = camera->followOffset;
    const glm::vec3 saved =
        Game::Scripts::Play::SaveData::Instance()->GetCameraOffset(GetSceneObject().Name());
    if (saved != glm::vec3(0.0f)) camera->followOffset = saved;
}

}  // namespace Game::Scripts::UI::Components
