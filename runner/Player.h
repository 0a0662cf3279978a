#pragma once
// The path runner's character: while the level runs it trails its RelativeFollower (a
// critically damped follow) and leans its model into the swipe; touching an obstacle shakes
// the camera and buzzes, touching the finish starts the level's closing stage.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "runner/PlayerEvents.h"

#include <glm/glm.hpp>

namespace Game::Scripts::Play {

class Player : public engine::Behaviour {
    RS_OBJECT(Player, engine::Behaviour)
public:
    static constexpr const char* kObstacleTag = "Obstacle";
    static constexpr const char* kFinishTag = "Finish";

    PlayerEvents playerEvents;
    /// Lean rate factor.
    float rotationSpeed = 0.0f;
    float HP = 0.0f;
    /// Lean angle, degrees.
    float rotationAngle = 20.0f;
    /// When set the character neither leans nor follows.
    bool ignoreTranslate = false;
    /// The point the character trails (shares the character's parent).
    engine::Ref<engine::Transform> relativeFollower;

    void RotateCharacter();
    void FollowRelativeFollower();
    void LevelFinish();

    /// The model that leans: the first child, taken before the first frame.
    engine::Transform* characterModel() const { return childCharacterModel_.Get(); }

    /// A critically damped step from `current` towards `target` (no speed limit), as the engine's
    /// smooth damp: `velocity` carries the state between calls.
    static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                                float smoothTime, float deltaTime);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void EaseBack(engine::Transform& model);

    engine::Ref<engine::Transform> childCharacterModel_;
    float lastDeltaPos_ = 0.0f;
    glm::vec3 velocity_{0.0f};
    bool isThirdPersonMovement_ = false;
};

}  // namespace Game::Scripts::Play
