#pragma once
// A small animation controller: triggers start clips that animate the object's local scale
// and position, and a clip's end calls its bound callbacks (animation events). Float
// parameters with damping serve controllers that blend on speed.

#include "platform/content/Callbacks.h"
#include "platform/content/NoPayload.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct AnimatorClip {
    std::string trigger;
    float duration = 0.25f;
    glm::vec3 scaleFrom{1.0f};
    glm::vec3 scaleTo{1.0f};
    glm::vec3 offsetFrom{0.0f};  // local position offsets from the rest position
    glm::vec3 offsetTo{0.0f};
    /// Overshoots a little at the end ("back out"), for pop-in panels.
    bool overshoot = false;
    Callbacks<NoPayload> onFinished;

    static void Describe(RecordFields<AnimatorClip>& r);
};

/// A float parameter shown on the animator's object: a lean (rotation per unit of the value) and
/// a gait bob (a hop of `bobHeight` per unit, `bobFrequency` hops a second), both on top of the
/// object's rest pose. A walking character leans forward and bobs with its speed.
struct AnimatorFloatDrive {
    std::string parameter;
    glm::vec3 leanDegrees{0.0f};
    float bobHeight = 0.0f;
    float bobFrequency = 0.0f;

    static void Describe(RecordFields<AnimatorFloatDrive>& r);
};

class Animator : public Behaviour {
    RS_OBJECT(Animator, Behaviour)
public:
    std::vector<AnimatorClip> clips;
    /// Float parameters that pose the object every frame (none: the parameters only hold values).
    std::vector<AnimatorFloatDrive> floatDrives;
    /// Runs in real time, so panels animate while the game is paused.
    bool unscaledTime = true;

    /// Starts the clip of that trigger from its beginning; unknown triggers do nothing.
    void SetTrigger(const std::string& name);
    void SetFloat(const std::string& name, float value);
    /// Moves the parameter towards `value`, closing the gap over about `dampTime` seconds.
    void SetFloat(const std::string& name, float value, float dampTime, float deltaTime);
    float GetFloat(const std::string& name) const;
    bool IsPlaying() const { return playing_ >= 0; }
    const std::string& CurrentTrigger() const;

    void Awake() override;
    void Update() override;

private:
    void Apply(const AnimatorClip& clip, float t);
    void ApplyFloatDrives();
    std::map<std::string, float> floats_;
    int playing_ = -1;
    float elapsed_ = 0.0f;
    glm::vec3 restPosition_{0.0f};
    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float gaitPhase_ = 0.0f;
};

}  // namespace engine
