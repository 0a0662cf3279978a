#pragma once
// The one-instance store of the camera offsets the editor saves: one 3-vector per virtual camera in
// the default save file, keyed by the camera's scene-object name.

#include "framework/Singleton.h"
#include "platform/core/TypeRegistry.h"

#include <glm/glm.hpp>

#include <string>

namespace Game::Scripts::Play {

class SaveData : public ZarvoGame::Utilities::Singleton<SaveData> {
    RS_OBJECT(SaveData, ZarvoGame::Utilities::Singleton<SaveData>)
public:
    /// Saves `offset` under `cameraID` in the default save file.
    void SetCameraOffset(const std::string& cameraID, const glm::vec3& offset);
    /// The offset saved under `cameraID`, or (0, 0, 0) when none (or a malformed one) is saved.
    glm::vec3 GetCameraOffset(const std::string& cameraID) const;
};

}  // namespace Game::Scripts::Play
