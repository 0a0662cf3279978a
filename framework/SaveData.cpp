/*
 * Stores camera offsets as JSON through the save files, each under its camera's ID.
 */
#include "framework/SaveData.h"

#include "platform/base/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/storage/SaveFiles.h"

#include <nlohmann/json.hpp>

namespace Game::Scripts::Play {

RS_DEFINE(SaveData, "Game.Scripts.Play") {
    RegisterSingletonFields(type);
}

void SaveData::SetCameraOffset(const std::string& cameraID, const glm::vec3& offset) {
    // The ID is the whole key, with no prefix, so it must differ from other save keys. An offset
    // of (0, 2.5, -6) is stored as [0.0, 2.5, -6.0].
    engine::SaveFiles::SaveJson(cameraID, nlohmann::json::array({offset.x, offset.y, offset.z}));
}

glm::vec3 SaveData::GetCameraOffset(const std::string& cameraID) const {
    const auto stored = engine::SaveFiles::LoadJson(cameraID);
    // Zero stands for "nothing stored", so callers can't tell a saved zero offset from a missing
    // one.
    if (!stored) return glm::vec3(0.0f);
    const nlohmann::json& json = *stored;
    // The array and size tests come first because the indexing after them relies on three elements
    // being there.
    if (!json.is_array() || json.size() != 3 || !json[0].is_number() || !json[1].is_number() ||
        !json[2].is_number()) {
        engine::Log::Warning("Camera offset \"{}\" is not three numbers; using (0, 0, 0)", cameraID);
        return glm::vec3(0.0f);
    }
    return {json[0].get<float>(), json[1].get<float>(), json[2].get<float>()};
}

}  // namespace Game::Scripts::Play
