#pragma once
// An on-screen floating joystick: a finger that goes down inside its screen area becomes the
// stick's centre; dragging gives axes in -1..1. Found by name.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {

class Joystick : public Behaviour {
    RS_OBJECT(Joystick, Behaviour)
public:
    std::string joystickName = "Movement";
    /// Screen area that accepts the finger, normalised (x, y, width, height from the bottom-left).
    glm::vec4 area{0.0f, 0.0f, 1.0f, 1.0f};
    /// Drag distance for a full deflection, as a fraction of the screen height.
    float radius = 0.08f;
    float deadZone = 0.05f;

    /// The enabled or disabled joystick registered under `name`, or null.
    static Joystick* Find(const std::string& name);

    float Horizontal() const { return axes_.x; }
    float Vertical() const { return axes_.y; }
    glm::vec2 Direction() const { return axes_; }
    bool IsHeld() const { return fingerId_ >= 0; }
    /// Sets the axes as a finger would (scripted play, tests), each clamped to -1..1; the next
    /// finger on the stick takes over again.
    void SetAxes(const glm::vec2& axes);

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Update() override;

private:
    int fingerId_ = -1;
    glm::vec2 origin_{0.0f};
    glm::vec2 axes_{0.0f};
};

}  // namespace engine
