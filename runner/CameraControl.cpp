/*
 * Switches the view between two virtual cameras through one shared counter, which every switch
 * raises and hands to the chosen camera, so the latest switch holds the highest number given out
 * here. Start only places the follower camera. Later switches all pass through UpdateCamera,
 * whether called directly or by the timed routine, and the recorded type is what GetActiveCamera
 * resolves.
 */
#include "runner/CameraControl.h"

#include "framework/SaveData.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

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

void CameraControl::Start() {
    SetStartOffset();
}

void CameraControl::SetStartOffset() {
    engine::VirtualCamera* camera = followerCamera.Get();
    if (!camera) {
        engine::Log::Warning("CameraControl: no follower camera; the start offset is not set");
        return;
    }
    glm::vec3 offset = SaveData::Instance()->GetCameraOffset(camera->GetSceneObject().Name());
    // The dot product is the squared length, so a saved offset shorter than 0.00001 counts as
    // unset and a deliberate zero offset cannot be stored.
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
    // The counter moves even if that camera's reference is empty; from 10, the first switch hands
    // out 11.
    ++priority_;
    if (engine::VirtualCamera* camera = CameraOf(newType)) camera->priority = priority_;
}

// The list is taken by value because the routine outlives the call and must not depend on later
// edits to cinematicTypes.
engine::Routine CameraControl::CinematicTransition(std::vector<Type> types) {
    if (types.empty()) co_return;
    UpdateCamera(types.front());
    for (std::size_t i = 1; i < types.size(); ++i) {
        // Waits add up: three types switch at 0, 1 and 3 seconds.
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
