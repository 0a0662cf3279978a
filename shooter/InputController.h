#pragma once
// Turns one touch (the left mouse button where there is no touch screen) into a virtual
// joystick: the drag from where the touch began, over a screen-width-relative distance, is
// published every frame as a horizontal and a vertical input. The events are shared by all
// instances.

#include "platform/base/Event.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

#include <glm/vec2.hpp>

namespace ZarvoGame {

class InputController : public engine::Behaviour {
    RS_OBJECT(InputController, engine::Behaviour)
public:
    /// Handler of the first touch of the game.
    using LevelManagingActions = engine::Event<>::Handler;
    /// Handler of the joystick values (horizontalInput, verticalInput).
    using InputActions = engine::Event<float, float>::Handler;
    /// Handler of the end of a touch.
    using TouchActions = engine::Event<>::Handler;

    /// Raised once per component, at its first touch.
    static inline thread_local engine::Event<> GameStarted;
    /// Raised with the drag over `joystickMaxMove`, unclamped.
    static inline thread_local engine::Event<float, float> OnInputChanged;
    /// Raised when a touch ends (not when the system cancels it).
    static inline thread_local engine::Event<> OnTouchFinished;

    glm::vec2 joystickDirection{0.0f};
    /// Drag in pixels that gives an input of 1; authored for a 1080-pixel-wide screen.
    float joystickMaxMove = 500.0f;
    /// Screen position where the current touch began, pixels.
    glm::vec2 startingJoystickPos{0.0f};
    bool isGameEnded = false;
    bool isGameStarted = false;
    bool isTouchStarted = false;
    bool isTouching_ = false;
    float dragMaxAcceleration = 1.0f;
    bool isAnimationPlaying = false;
    float plusYPos = 0.0f;
    float verticalInput = 0.0f;
    float horizontalInput = 0.0f;
    /// The current touch began on the left half of the screen.
    bool isLeftStarted = false;
    int halfOfScreenWidth = 0;

    /// Rescales the joystick distance to the real screen width.
    void Start() override;
    void Update() override;

    void TouchStarted();
    void Touching();
    void GetInputAccordingToJoystick();
    void TouchFinished();

private:
    /// The mouse as a single finger, on devices without a touch screen.
    void UpdateFromMouse();
    /// The first finger only, on touch screens.
    void UpdateFromTouch();
    void PublishWhilePlaying();
    /// Where the pointer is now: the first touch, or the mouse.
    glm::vec2 PointerPosition() const;
};

}  // namespace ZarvoGame
