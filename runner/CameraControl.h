#pragma once
// Places the follower virtual camera behind the character (the offset the tuning editor saved
// for it, or a default) and makes a camera live by handing it ever higher priorities, alone or
// as a timed sequence.

#include "framework/Singleton.h"
#include "platform/core/Ref.h"
#include "platform/scene/VirtualCamera.h"
#include "platform/time/Routine.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Game::Scripts::Play {

class CameraControl : public ZarvoGame::Utilities::Singleton<CameraControl> {
    RS_OBJECT(CameraControl, ZarvoGame::Utilities::Singleton<CameraControl>)
public:
    enum class Type : std::int32_t {
        Follower = 0,
        /// The camera that shows the finish (the runner level's closing stage).
        Finish = 1
    };

    Type type = Type::Follower;
    engine::Ref<engine::VirtualCamera> followerCamera;
    engine::Ref<engine::VirtualCamera> finishCamera;
    /// The sequence StartCinematicTransition plays.
    std::vector<Type> cinematicTypes;

    /// Writes the saved offset (or the default) into the follower camera's follow offset.
    void SetStartOffset();
    /// Makes the camera of `newType` live with the next priority.
    void UpdateCamera(Type newType);
    /// Switches to each type in turn, waiting i seconds before the (i + 1)-th switch.
    engine::Routine CinematicTransition(std::vector<Type> types);
    /// Runs CinematicTransition(cinematicTypes) on this component (bound in content).
    void StartCinematicTransition();
    /// The camera of the live type, or null.
    engine::VirtualCamera* GetActiveCamera() const;
    /// The last priority handed out.
    int priority() const { return priority_; }

    void Start() override;

private:
    engine::VirtualCamera* CameraOf(Type of) const;

    int priority_ = 10;
    glm::vec3 startOffset_{0.0f, 8.0f, -13.0f};
};

}  // namespace Game::Scripts::Play
