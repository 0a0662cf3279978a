/*
 * Turns one SDL event at a time into the engine's raw input events, and window or app state
 * changes into focus and pause notices. Mouse and finger positions leave here in the same space,
 * drawable pixels with y up, so the game need not know the device. The caller passes the window
 * and drawable sizes with each event, since the two differ on high-density screens. Input goes out
 * through Push, while the notices go straight to the application.
 */
#include "SdlEventTranslator.h"

#include "platform/core/Application.h"
#include "platform/input/RawInputEvent.h"

namespace ringshot {

using engine::KeyCode;
using engine::RawInputEvent;

// Without these hints one tap could arrive twice, as a finger and as a mouse click, and be acted
// on twice.
SdlEventTranslator::SdlEventTranslator(engine::InputSource& target) : target_(target) {
    // A finger is a finger: no mouse events made from touches (and none the other way).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

bool SdlEventTranslator::TouchSupported() {
    return SDL_GetNumTouchDevices() > 0;
}

// Scales window units to drawable pixels and turns y upwards. With an 800x600 window on a
// 1600x1200 drawable, (100, 50) becomes (200, 1200 - 100) = (200, 1100). A window side of 0 gives
// a scale of 1 instead of a division by zero.
glm::vec2 SdlEventTranslator::ToPixels(float x, float y, int windowWidth, int windowHeight, int drawableWidth,
                                       int drawableHeight) const {
    const float sx =
        windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
    const float sy =
        windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.0f;
    return {x * sx, static_cast<float>(drawableHeight) - y * sy};
}

void SdlEventTranslator::Translate(const SDL_Event& e, int ww, int wh, int dw, int dh) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            Push(RawInputEvent::MouseMove(
                ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), ww, wh, dw, dh)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Left is 0, right is 1, and every other button, the middle and the side ones alike,
            // is 2.
            const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                               : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                     : 2;
            // The move goes first so that the press or release happens where the event says, even
            // if no motion event led there.
            Push(RawInputEvent::MouseMove(
                ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y), ww, wh, dw, dh)));
            Push(e.type == SDL_MOUSEBUTTONDOWN ? RawInputEvent::MouseButtonDown(button)
                                               : RawInputEvent::MouseButtonUp(button));
            break;
        }
        case SDL_MOUSEWHEEL:
            Push(RawInputEvent::MouseScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}));
            break;
        // These positions run from 0 to 1, so they are scaled by the drawable alone and skip
        // ToPixels. With a drawable 1200 high, a y of 0.25 from the top becomes 0.75 * 1200 = 900
        // from the bottom.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions are normalised to the window.
            const glm::vec2 p(e.tfinger.x * static_cast<float>(dw),
                              (1.0f - e.tfinger.y) * static_cast<float>(dh));
            // SDL's finger ids are 64 bits wide; the mask keeps the low 31, so the int is never
            // negative. Down, move and up share this one mapping, which keeps a finger's events
            // together.
            const int finger = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
            if (e.type == SDL_FINGERDOWN) Push(RawInputEvent::PointerDown(finger, p));
            if (e.type == SDL_FINGERMOTION) Push(RawInputEvent::PointerMove(finger, p));
            if (e.type == SDL_FINGERUP) Push(RawInputEvent::PointerUp(finger, p));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key gives one KeyDown and no more until it is let go. Text is not filtered
            // this way, as it comes through SDL_TEXTINPUT.
            if (e.key.repeat) break;
            const KeyCode key = KeyFromSdl(e.key.keysym.sym);
            if (key != KeyCode::None)
                Push(e.type == SDL_KEYDOWN ? RawInputEvent::KeyDown(key) : RawInputEvent::KeyUp(key));
            break;
        }
        case SDL_TEXTINPUT:
            // The text is UTF-8, so one character may take several bytes.
            Push(RawInputEvent::Text(e.text.text));
            break;
        case SDL_WINDOWEVENT:
            // The size sent on is the drawable's, not the window size inside the event, to match
            // the pixels that positions are given in.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Push(RawInputEvent::ScreenResize(dw, dh));
            // Focus and minimise are the desktop's background: savers hear them at once.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine::Application::NotifyFocus(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine::Application::NotifyFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine::Application::NotifyPause(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine::Application::NotifyPause(false);
            break;
        // The app's own counterpart of minimise and restore. The pause hangs on the WILL event and
        // the return on the DID event, so the app counts as paused throughout both changes.
        case SDL_APP_WILLENTERBACKGROUND:
            engine::Application::NotifyPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine::Application::NotifyPause(false);
            break;
        default:
            break;
    }
}

// Maps the key's meaning in the user's keyboard layout, not its place on the board. A key without
// a match gives None, which Translate drops; a new key needs a case here before the game can hear
// it.
KeyCode KeyFromSdl(SDL_Keycode key) {
    // Printable keys share their ASCII codes with the engine's layout.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
        return static_cast<KeyCode>(key);
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_COMMA:
            return KeyCode::Comma;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_PERIOD:
            return KeyCode::Period;
        case SDLK_SLASH:
            return KeyCode::Slash;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        // Needs a case of its own because SDL numbers keypad 0 after keypad 9, outside the range
        // handled below.
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            break;
    }
    // Counts on both enums running in sequence: SDLK_KP_3 is 2 past SDLK_KP_1, so it lands 1 + 2 =
    // 3 past Keypad0.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + 1 + (key - SDLK_KP_1));
    // The same step for the function keys: SDLK_F5 is 3 past SDLK_F2 and so lands 4 past F1. The
    // engine's F1 to F12 must stay consecutive.
    if (key >= SDLK_F2 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + 1 + (key - SDLK_F2));
    return KeyCode::None;
}

}  // namespace ringshot
