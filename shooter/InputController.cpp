/*
 * Reads one pointer per Update, the first finger or the left mouse button, and turns it into
 * shared events. A press records the start point and, the first time, announces the game's start;
 * while it is held, the drag from that point is published; a release sends a closing value and
 * then the end event. Start has to run before the first press, because it fits the drag distance
 * and the half-screen mark to the real width.
 */
#include "shooter/InputController.h"

#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "utilities/NumberExtensions.h"
#include "utilities/UniversalInput.h"

#include <cmath>

namespace ZarvoGame {
namespace {

using ZarvoGame::Utilities::UniversalInput;

// The screen width `joystickMaxMove` is authored for.
constexpr int kReferenceScreenWidth = 1080;
constexpr int kLeftMouseButton = 0;

}  // namespace

RS_DEFINE(InputController, "ZarvoGame") {
    type.Field("joystickDirection", &InputController::joystickDirection)
        .Field("joystickMaxMove", &InputController::joystickMaxMove)
        .Field("startingJoystickPos", &InputController::startingJoystickPos)
        .Field("isGameEnded", &InputController::isGameEnded)
        .Field("isGameStarted", &InputController::isGameStarted)
        .Field("isTouchStarted", &InputController::isTouchStarted)
        .Field("_isTouching", &InputController::isTouching_)
        .Field("dragMaxAcceleration", &InputController::dragMaxAcceleration)
        .Field("isAnimationPlaying", &InputController::isAnimationPlaying)
        .Field("plusYPos", &InputController::plusYPos)
        .Field("verticalInput", &InputController::verticalInput)
        .Field("horizontalInput", &InputController::horizontalInput)
        .Field("isLeftStarted", &InputController::isLeftStarted)
        .Field("halfOfScreenWidth", &InputController::halfOfScreenWidth)
        .Method("TouchStarted", &InputController::TouchStarted)
        .Method("Touching", &InputController::Touching)
        .Method("GetInputAccordingToJoystick", &InputController::GetInputAccordingToJoystick)
        .Method("TouchFinished", &InputController::TouchFinished);
}

void InputController::Start() {
    const int width = engine::Screen::width();
    // On a screen 540 pixels wide the default 500 becomes 250. The field itself is overwritten, so
    // a second call would scale it again.
    joystickMaxMove = Utilities::Extensions::NumberExtensions::Remap(
        joystickMaxMove, 0.0f, static_cast<float>(kReferenceScreenWidth), 0.0f, static_cast<float>(width));
    halfOfScreenWidth = static_cast<int>(std::floor(static_cast<float>(width) * 0.5f));
}

void InputController::Update() {
    if (UniversalInput::TouchSupported())
        UpdateFromTouch();
    else
        UpdateFromMouse();
}

void InputController::UpdateFromMouse() {
    // A button that has just gone up no longer counts as held, so without this flag the early
    // return would skip TouchFinished.
    const bool released = UniversalInput::GetMouseButtonUp(kLeftMouseButton);
    if (!UniversalInput::GetMouseButton(kLeftMouseButton) && !released) return;
    if (UniversalInput::GetMouseButtonDown(kLeftMouseButton)) TouchStarted();
    PublishWhilePlaying();
    if (released) TouchFinished();
}

void InputController::UpdateFromTouch() {
    if (UniversalInput::touchCount() == 0) return;
    const engine::TouchPhase phase = UniversalInput::GetTouch(0).phase;
    if (phase == engine::TouchPhase::Began) TouchStarted();
    PublishWhilePlaying();
    if (phase == engine::TouchPhase::Ended) TouchFinished();
}

void InputController::PublishWhilePlaying() {
    // Setting isGameEnded during a drag stops these values, but the release still raises the
    // closing events.
    if (isGameStarted && !isGameEnded) GetInputAccordingToJoystick();
}

glm::vec2 InputController::PointerPosition() const {
    if (UniversalInput::TouchSupported() && UniversalInput::touchCount() > 0)
        return UniversalInput::GetTouch(0).position;
    const glm::vec3 mouse = engine::Input::mousePosition();
    return {mouse.x, mouse.y};
}

void InputController::TouchStarted() {
    if (isGameEnded) return;
    isTouchStarted = true;
    if (!isGameStarted) {
        // Set before the event, so a handler that reads the flag already finds the game started.
        isGameStarted = true;
        GameStarted.Invoke();
    }
    startingJoystickPos = PointerPosition();
    isLeftStarted = startingJoystickPos.x < static_cast<float>(halfOfScreenWidth);
    GetInputAccordingToJoystick();
}

void InputController::Touching() {
    GetInputAccordingToJoystick();
}

void InputController::GetInputAccordingToJoystick() {
    const glm::vec2 drag = PointerPosition() - startingJoystickPos;
    // With a distance of 500, a drag of (250, -125) pixels gives (0.5, -0.25), and 750 pixels
    // across gives 1.5.
    OnInputChanged.Invoke(drag.x / joystickMaxMove, drag.y / joystickMaxMove);
}

void InputController::TouchFinished() {
    plusYPos = 0.0f;
    isTouchStarted = false;
    // Horizontal input returns to zero before OnTouchFinished, while the vertical value comes from
    // the field and not from the last drag.
    OnInputChanged.Invoke(0.0f, verticalInput);
    OnTouchFinished.Invoke();
}

}  // namespace ZarvoGame
