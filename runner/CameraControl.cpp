#include "runner/CameraControl.h"

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/storage/SaveFiles.h"

#include <nlohmann/json.hpp>

namespace Game::Scripts::Play {

RS_DEFINE(CameraControl, "Game.Scripts.Play") {
    RegisterSingletonFields(type);
    type.Field("type", &CameraControl::type)
        .Field("followerCamera", &CameraControl::followerCamera)
        .Field("finishCamera", &CameraControl::finishCamera)
        .Field("cinematicTypes", &CameraControl::cinematicTypes)
        .Field("_priority", &CameraControl::priority_)
        .Field("_startOffset", &CameraControl::startOffset_)
        .Method("StartCinematicTransition", &CameraControl::StartCinematicTransition);
}

glm::vec3 CameraControl::SavedOffset(const std::string& cameraName) {
    // What the tuning editor's camera page saved: three numbers under the camera's name in the
    // save files. Read here, so the cameras need none of the editor's code.
    const auto stored = engine::SaveFiles::LoadJson(cameraName);
    if (!stored) return glm::vec3(0.0f);
    const nlohmann::json& json = *stored;
    if (!json.is_array() || json.size() != 3 || !json[0].is_number() || !json[1].is_number() ||
        !json[2].is_number()) {
        engine::Log::Warning("Camera offset \"{}\" is not three numbers; using (0, 0, 0)", cameraName);
        return glm::vec3(0.0f);
    }
    return {json[0].get<float>(), json[1].get<float>(), json[2].get<float>()};
}

void CameraControl::Start() {
    SetStartOffset();
}

void CameraControl::SetStartOffset() {
    engine::VirtualCamera* camera = followerCamera.Get();
    if (!camera) {
        engine::Log::Warning("CameraControl: no follower camera; the start offset is not set");
        return;
    }
    glm::vec3 offset = SavedOffset(camera->GetSceneObject().Name());
    if (glm::dot(offset, offset) < 1e-10f) offset = startOffset_;
    camera->followOffset = offset;
}

engine::VirtualCamera* CameraControl::CameraOf(Type of) const {
    switch (of) {
        case Type::Follower:
            return followerCamera.Get();
        case Type::Finish:
            return finishCamera.Get();
    }
    return nullptr;
}

void CameraControl::UpdateCamera(Type newType) {
    type = newType;
    ++priority_;
    if (engine::VirtualCamera* camera = CameraOf(newType)) camera->priority = priority_;
}

engine::Routine CameraControl::CinematicTransition(std::vector<Type> types) {
    if (types.empty()) co_return;
    UpdateCamera(types.front());
    for (std::size_t i = 1; i < types.size(); ++i) {
        co_await engine::WaitForSeconds{static_cast<float>(i)};
        UpdateCamera(types[i]);
    }
}

void CameraControl::StartCinematicTransition() {
    StartRoutine(CinematicTransition(cinematicTypes));
}

engine::VirtualCamera* CameraControl::GetActiveCamera() const {
    return CameraOf(type);
}

}  // namespace Game::Scripts::Play
