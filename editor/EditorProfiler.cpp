/*
 * Copies device facts, the scene name and a frame rate into text labels. The facts are read once
 * per enabling, while the rate is worked out anew each frame. Values are kept in members and then
 * passed to Show, which skips a label that is not set.
 */
#include "editor/EditorProfiler.h"

#include "platform/core/TypeBuilder.h"
#include "platform/services/DeviceInfo.h"
#include "platform/time/Time.h"

#include <cmath>
#include <string>

namespace Game::Scripts::UI::Editors {

RS_DEFINE(EditorProfiler, "Game.Scripts.UI.Editors") {
    type.Field("deviceModelText", &EditorProfiler::deviceModelText)
        .Field("deviceTypeText", &EditorProfiler::deviceTypeText)
        .Field("deviceNameText", &EditorProfiler::deviceNameText)
        .Field("graphicsMemorySizeText", &EditorProfiler::graphicsMemorySizeText)
        .Field("currentSceneText", &EditorProfiler::currentSceneText)
        .Field("fpsText", &EditorProfiler::fpsText)
        .Field("_deviceModel", &EditorProfiler::deviceModel_)
        .Field("_deviceType", &EditorProfiler::deviceType_)
        .Field("_deviceName", &EditorProfiler::deviceName_)
        .Field("_graphicsMemorySize", &EditorProfiler::graphicsMemorySize_)
        .Field("_currentScene", &EditorProfiler::currentScene_)
        .Field("_fps", &EditorProfiler::fps_);
}

namespace {

void Show(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

}  // namespace

void EditorProfiler::OnEnable() {
    deviceModel_ = engine::DeviceInfo::Model();
    deviceType_ = engine::DeviceInfo::KindName();
    deviceName_ = engine::DeviceInfo::Name();
    graphicsMemorySize_ = std::to_string(engine::DeviceInfo::GraphicsMemoryMB());
    // Read only on enabling, so a scene change while the page stays enabled appears at the next
    // enabling.
    currentScene_ = engine::DeviceInfo::ActiveSceneName();
    Show(deviceModelText, deviceModel_);
    Show(deviceTypeText, deviceType_);
    Show(deviceNameText, deviceName_);
    Show(graphicsMemorySizeText, graphicsMemorySize_);
    Show(currentSceneText, currentScene_);
}

void EditorProfiler::Update() {
    // The average covers the whole run, so a brief stall barely moves it: 3600 frames in 60
    // seconds give 60, and one more second with only 30 frames gives 3630 / 61, about 59.5.
    const float seconds = engine::Time::time();
    // Before any game time has passed there is no average yet.
    fps_ = seconds > 0.0f ? static_cast<float>(engine::Time::frameCount()) / seconds : 0.0f;
    // Rounded up, so 59.5 shows as 60; the integer cast keeps to_string from printing decimals.
    Show(fpsText, std::to_string(static_cast<long long>(std::ceil(fps_))));
}

}  // namespace Game::Scripts::UI::Editors
