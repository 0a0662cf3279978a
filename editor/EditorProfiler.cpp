#include "editor/EditorProfiler.h"

#include "platform/content/TypeBuilder.h"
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
        .Field("_deviceModel", &EditorProfiler::_deviceModel)
        .Field("_deviceType", &EditorProfiler::_deviceType)
        .Field("_deviceName", &EditorProfiler::_deviceName)
        .Field("_graphicsMemorySize", &EditorProfiler::_graphicsMemorySize)
        .Field("_currentScene", &EditorProfiler::_currentScene)
        .Field("_fps", &EditorProfiler::_fps);
}

namespace {

void Show(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

}  // namespace

void EditorProfiler::OnEnable() {
    _deviceModel = engine::DeviceInfo::Model();
    _deviceType = engine::DeviceInfo::KindName();
    _deviceName = engine::DeviceInfo::Name();
    _graphicsMemorySize = std::to_string(engine::DeviceInfo::GraphicsMemoryMB());
    _currentScene = engine::DeviceInfo::ActiveSceneName();
    Show(deviceModelText, _deviceModel);
    Show(deviceTypeText, _deviceType);
    Show(deviceNameText, _deviceName);
    Show(graphicsMemorySizeText, _graphicsMemorySize);
    Show(currentSceneText, _currentScene);
}

void EditorProfiler::Update() {
    const float seconds = engine::Time::time();
    // Before any game time has passed there is no average yet.
    _fps = seconds > 0.0f ? static_cast<float>(engine::Time::frameCount()) / seconds : 0.0f;
    Show(fpsText, std::to_string(static_cast<long long>(std::ceil(_fps))));
}

}  // namespace Game::Scripts::UI::Editors
