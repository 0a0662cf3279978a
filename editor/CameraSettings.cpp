/*
 * Lets a page edit a virtual camera's follow offset through three axis entries. Choosing a camera
 * copies its offset into `offset` and the entries; a step changes one entry and rebuilds `offset`
 * from them. Only Update moves the camera, easing it towards `offset` each frame, so edits and
 * restores show gradually. Saving and restoring write to SaveData under the camera's object name,
 * so cameras need distinct names to keep separate offsets.
 */
#include "editor/CameraSettings.h"

#include "editor/SavedCameraOffset.h"
#include "framework/SaveData.h"
#include "platform/base/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace Game::Scripts::UI::Components {

// The strings are the registered names and can differ from the C++ ones, as with
// "_currentVirtualCamera"; renaming a member need not change its string.
RS_DEFINE(CameraSettings, "Game.Scripts.UI.Components") {
    type.Field("rateOfChange", &CameraSettings::rateOfChange)
        .Field("smootherSpeed", &CameraSettings::smootherSpeed)
        .Field("activeCameraText", &CameraSettings::activeCameraText)
        .Field("offsets", &CameraSettings::offsets)
        .Field("offset", &CameraSettings::offset)
        .Field("startCamera", &CameraSettings::startCamera)
        .Field("_currentVirtualCamera", &CameraSettings::currentVirtualCamera_)
        .Field("_currentTranspose", &CameraSettings::currentTranspose_)
        .Method("SetVirtualCamera", &CameraSettings::SetVirtualCamera)
        .Method("OnOffsetIncrease", &CameraSettings::OnOffsetIncrease)
        .Method("OnOffsetDecrease", &CameraSettings::OnOffsetDecrease)
        .Method("SaveActiveCameraOffset", &CameraSettings::SaveActiveCameraOffset)
        .Method("RestoreDefaultOffset", &CameraSettings::RestoreDefaultOffset);
}

namespace {

constexpr int kAxisCount = 3;

/// fmt writes numbers without locale, with a point as decimal separator.
void ShowNumber(const Offset& entry) {
    // An entry without a label keeps its number and just shows nothing.
    if (auto* label = entry.text.Get()) label->SetText(fmt::format("{}", entry.offset));
}

}  // namespace

void CameraSettings::SetVirtualCamera(engine::VirtualCamera* virtualCamera) {
    if (!virtualCamera) {
        engine::Log::Warning("CameraSettings: no virtual camera given; the choice is ignored");
        return;
    }
    currentVirtualCamera_ = virtualCamera;
    currentTranspose_ = virtualCamera;
    offset = virtualCamera->followOffset;
    const bool seen = std::any_of(firstSeen_.begin(), firstSeen_.end(), [virtualCamera](const auto& entry) {
        return entry.first.Get() == virtualCamera;
    });
    // Recorded on the first choice only, so choosing an edited camera again does not replace its
    // original offset.
    if (!seen) firstSeen_.emplace_back(virtualCamera, offset);
    if (auto* label = activeCameraText.Get()) label->SetText(virtualCamera->GetSceneObject().Name());
    ShowAxes();
}

void CameraSettings::ShowAxes() {
    // Fewer than three entries are filled as far as they go, whereas StepAxis refuses to work with
    // them.
    const int axes = std::min<int>(kAxisCount, static_cast<int>(offsets.size()));
    for (int i = 0; i < axes; ++i) {
        offsets[i].offset = offset[i];
        ShowNumber(offsets[i]);
    }
}

// Looks for the default in order: the camera's saved-offset component, the offset from its first
// choice, then its present offset.
void CameraSettings::RestoreDefaultOffset() {
    engine::VirtualCamera* camera = currentVirtualCamera_.Get();
    if (!camera) {
        engine::Log::Warning("CameraSettings: no camera chosen; nothing restored");
        return;
    }
    std::optional<glm::vec3> authored;
    if (const auto* saved = camera->GetComponent<SavedCameraOffset>()) authored = saved->AuthoredOffset();
    if (!authored)
        for (const auto& [seen, first] : firstSeen_)
            if (seen.Get() == camera) authored = first;
    offset = authored.value_or(camera->followOffset);
    ShowAxes();
    // A saved (0, 0, 0) reads as nothing saved: the camera starts from its authored offset.
    Play::SaveData::Instance()->SetCameraOffset(camera->GetSceneObject().Name(), glm::vec3(0.0f));
}

void CameraSettings::OnOffsetIncrease(int index) {
    StepAxis(index, rateOfChange);
}

void CameraSettings::OnOffsetDecrease(int index) {
    StepAxis(index, -rateOfChange);
}

// Rebuilds `offset` from the entries, so they must be in step with it beforehand. With a step of
// 0.5, raising axis 1 of (0, 5, -10) gives (0, 5.5, -10).
void CameraSettings::StepAxis(int index, float delta) {
    if (offsets.size() < kAxisCount) {
        engine::Log::Warning("CameraSettings: the page needs 3 axis entries, it has {}", offsets.size());
        return;
    }
    if (index < 0 || index >= kAxisCount) {
        engine::Log::Warning("CameraSettings: axis index {} is not 0, 1 or 2", index);
        return;
    }
    offsets[index].offset += delta;
    ShowNumber(offsets[index]);
    offset = glm::vec3(offsets[0].offset, offsets[1].offset, offsets[2].offset);
}

void CameraSettings::SaveActiveCameraOffset() {
    engine::VirtualCamera* camera = currentVirtualCamera_.Get();
    if (!camera) {
        engine::Log::Warning("CameraSettings: no camera chosen; nothing saved");
        return;
    }
    // Saves the target, not the camera's present offset, which may still be easing.
    Play::SaveData::Instance()->SetCameraOffset(camera->GetSceneObject().Name(), offset);
}

void CameraSettings::OnEnable() {
    // A camera already chosen is kept when the page reopens, along with its unsaved target.
    if (!currentVirtualCamera_ && startCamera) SetVirtualCamera(startCamera.Get());
}

void CameraSettings::Update() {
    engine::VirtualCamera* stage = currentTranspose_.Get();
    if (!stage) return;
    // At speed 5 and a 0.02 s frame, t is 0.1, a tenth of the remaining way. A 0.5 s frame would
    // give 2.5; the clamp makes it 1, so the camera lands on the target instead of overshooting.
    const float t = std::clamp(smootherSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    stage->followOffset += (offset - stage->followOffset) * t;
}

}  // namespace Game::Scripts::UI::Components
