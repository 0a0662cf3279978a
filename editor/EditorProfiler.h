#pragma once
// The editor's profiler page: device facts, the active scene and the average frame rate
// since start (frames over game time, so it climbs while the game is paused).

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

#include <string>

namespace Game::Scripts::UI::Editors {

class EditorProfiler : public engine::Behaviour {
    RS_OBJECT(EditorProfiler, engine::Behaviour)
public:
    engine::Ref<engine::Text> deviceModelText;
    engine::Ref<engine::Text> deviceTypeText;
    engine::Ref<engine::Text> deviceNameText;
    engine::Ref<engine::Text> graphicsMemorySizeText;
    engine::Ref<engine::Text> currentSceneText;
    engine::Ref<engine::Text> fpsText;
    std::string deviceModel_;
    std::string deviceType_;
    std::string deviceName_;
    std::string graphicsMemorySize_;
    std::string currentScene_;
    float fps_ = 0.0f;

    void OnEnable() override;
    void Update() override;
};

}  // namespace Game::Scripts::UI::Editors
