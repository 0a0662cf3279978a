#pragma once
// The editor's camera page: edits the follow offset of a chosen virtual camera axis by axis,
// eases the camera towards the edited offset, and saves it under the camera's name.

#include "editor/Offset.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/VirtualCamera.h"
#include "platform/ui/Text.h"

#include <glm/glm.hpp>

#include <utility>
#include <vector>

namespace Game::Scripts::UI::Components {

class CameraSettings : public engine::Behaviour {
    RS_OBJECT(CameraSettings, engine::Behaviour)
public:
    /// Step of one plus or minus press.
    float rateOfChange = 0.0f;
    /// Easing rate of the camera towards `offset`, per second of game time.
    float smootherSpeed = 0.0f;
    engine::Ref<engine::Text> activeCameraText;
    /// Entries 0, 1 and 2 are the x, y and z axes.
    std::vector<Offset> offsets;
    /// The target follow offset.
    glm::vec3 offset{0.0f};
    /// The camera the page edits when it opens with none chosen (the scene's main virtual camera).
    engine::Ref<engine::VirtualCamera> startCamera;
    engine::Ref<engine::VirtualCamera> currentVirtualCamera_;
    /// The part of the chosen camera that holds its follow offset (the camera itself here).
    engine::Ref<engine::VirtualCamera> currentTranspose_;

    /// Chooses the camera to edit and loads the axes from its current follow offset.
    void SetVirtualCamera(engine::VirtualCamera* virtualCamera);
    /// Raises axis `index` (0..2) by one step.
    void OnOffsetIncrease(int index);
    /// Lowers axis `index` (0..2) by one step.
    void OnOffsetDecrease(int index);
    /// Saves the target offset under the chosen camera's scene-object name.
    void SaveActiveCameraOffset();
    /// Takes the chosen camera back to its authored offset (eased like an edit) and forgets
    /// the offset saved for it, so later runs start from the authored one too.
    void RestoreDefaultOffset();

    void OnEnable() override;
    void Update() override;

private:
    void StepAxis(int index, float delta);
    void ShowAxes();

    /// The offset each chosen camera had when first chosen, for one without a saved-offset
    /// component to restore.
    std::vector<std::pair<engine::Ref<engine::VirtualCamera>, glm::vec3>> firstSeen_;
};

}  // namespace Game::Scripts::UI::Components
