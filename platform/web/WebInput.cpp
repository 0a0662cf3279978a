/*
 * Turns browser events on the canvas and window into engine input. The constructor registers the
 * plain functions below with `this` as their data pointer, and those that need the object cast it
 * back. Touch, mouse and key callbacks push RawInputEvent values through Target(), while gestures,
 * focus and visibility skip that queue and reach their listeners at once, inside the browser's
 * event. A callback's return value tells the browser whether to suppress its default action:
 * pointer callbacks suppress it, key callbacks do not.
 */
#include "platform/web/WebInput.h"

#include "platform/core/Application.h"
#include "platform/input/InputSource.h"
#include "platform/input/RawInputEvent.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

/// A point in the canvas's CSS pixels as drawable pixels, origin bottom left.
glm::vec2 ToPixels(double cssX, double cssY) {
    // With a 400 x 800 CSS canvas and an 800 x 1600 buffer both scales are 2, so CSS (100, 200)
    // becomes (200, 1600 - 400) = (200, 1200).
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    // A canvas without layout has a CSS size of 0; scale 1 avoids dividing by it.
    const double sx = cssWidth > 0.0 ? width / cssWidth : 1.0;
    const double sy = cssHeight > 0.0 ? height / cssHeight : 1.0;
    return {static_cast<float>(cssX * sx), static_cast<float>(height - cssY * sy)};
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto& input = *static_cast<WebInput*>(data);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that did not cause this event; without the check, a second
        // finger's press would push another PointerDown for the first.
        if (!touch.isChanged) continue;
        // Clearing the top bit keeps the id non-negative: -1 would become 2147483647.
        const int finger = static_cast<int>(touch.identifier & 0x7fffffff);
        const glm::vec2 p = ToPixels(touch.targetX, touch.targetY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                input.Target().Push(RawInputEvent::PointerDown(finger, p));
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                input.Target().Push(RawInputEvent::PointerMove(finger, p));
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                input.Target().Push(RawInputEvent::PointerUp(finger, p));
                break;
            default:
                input.Target().Push(RawInputEvent::PointerCancel(finger));
                break;
        }
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) input.Gesture();
    return EM_TRUE;  // no scrolling, zooming or mouse events made from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto& input = *static_cast<WebInput*>(data);
    // The move goes first so that a press or release is taken at its own position, even with no
    // mousemove before it.
    input.Target().Push(RawInputEvent::MouseMove(ToPixels(event->targetX, event->targetY)));
    // Browsers number left 0, middle 1, right 2; the engine gets left 0, right 1 and anything else
    // 2.
    const int button = event->button == 0 ? 0 : event->button == 2 ? 1 : 2;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        input.Target().Push(RawInputEvent::MouseButtonDown(button));
        input.Gesture();
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        input.Target().Push(RawInputEvent::MouseButtonUp(button));
    }
    return EM_TRUE;
}

KeyCode KeyFromBrowser(std::string_view key) {
    if (key.size() == 1) {
        const char c = key[0];
        if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(c);
        // Shift or Caps Lock does not change a letter's key: 'A' and 'a' both give the code of
        // 'a'.
        if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(c - 'A' + 'a');
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(c);
        if (c == ' ') return KeyCode::Space;
        if (c == ',') return KeyCode::Comma;
        if (c == '-') return KeyCode::Minus;
        if (c == '.') return KeyCode::Period;
        if (c == '/') return KeyCode::Slash;
        return KeyCode::None;
    }
    struct Named {
        std::string_view name;
        KeyCode key;
    };
    static constexpr Named kNamed[] = {
        {"Backspace", KeyCode::Backspace},   {"Tab", KeyCode::Tab},
        {"Enter", KeyCode::Return},          {"Escape", KeyCode::Escape},
        {"Delete", KeyCode::Delete},         {"ArrowUp", KeyCode::UpArrow},
        {"ArrowDown", KeyCode::DownArrow},   {"ArrowLeft", KeyCode::LeftArrow},
        {"ArrowRight", KeyCode::RightArrow},
    };
    for (const Named& named : kNamed)
        if (named.name == key) return named.key;
    // "F12" gives F1 + 11, while "F0" and "F13" end as None. A lone "F" was already taken as a
    // letter above.
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        const int number = std::atoi(std::string(key.substr(1)).c_str());
        if (number >= 1 && number <= 12)
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + number - 1);
    }
    return KeyCode::None;
}

// Takes the event's `code`, since its `key` is just "Shift" for either side.
KeyCode ModifierFromBrowser(std::string_view code) {
    if (code == "ShiftLeft") return KeyCode::LeftShift;
    if (code == "ShiftRight") return KeyCode::RightShift;
    if (code == "ControlLeft") return KeyCode::LeftControl;
    if (code == "ControlRight") return KeyCode::RightControl;
    if (code == "AltLeft") return KeyCode::LeftAlt;
    if (code == "AltRight") return KeyCode::RightAlt;
    return KeyCode::None;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
    auto& input = *static_cast<WebInput*>(data);
    KeyCode key = ModifierFromBrowser(event->code);
    if (key == KeyCode::None) key = KeyFromBrowser(event->key);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        input.Gesture();
        // Auto-repeat of a held key gives neither another KeyDown nor more text.
        if (event->repeat) return EM_FALSE;
        if (key != KeyCode::None) input.Target().Push(RawInputEvent::KeyDown(key));
        // One character typed (not a named key such as "Enter"): the text fields' input.
        const std::size_t length = std::strlen(event->key);
        // Length counts UTF-8 bytes: "é" has two, the first above 0x80, and passes; "F1" has two
        // ASCII bytes and does not. Ctrl and Meta shortcuts send a KeyDown but no text.
        if (length > 0 && length <= 4 && (static_cast<unsigned char>(event->key[0]) >= 0x80 || length == 1) &&
            !event->ctrlKey && !event->metaKey)
            input.Target().Push(RawInputEvent::Text(event->key));
    } else if (key != KeyCode::None) {
        input.Target().Push(RawInputEvent::KeyUp(key));
    }
    return EM_FALSE;  // the browser's own shortcuts (reload, zoom by keys) keep working
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void*) {
    Application::NotifyFocus(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    static_cast<WebInput*>(data)->Visibility(event->hidden);
    return EM_FALSE;
}

const char* OnUnload(int, const void*, void* data) {
    // Counts as hiding, so the OnHidden callbacks run even if no visibility change came before the
    // unload.
    static_cast<WebInput*>(data)->Visibility(true);
    return nullptr;  // no "leave this page?" question
}

}  // namespace

WebInput::WebInput(InputSource& target) : target_(target) {
    emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_FALSE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_beforeunload_callback(this, OnUnload);
}

WebInput::~WebInput() {
    // The registered callbacks hold this object's address, so they must not outlive it.
    emscripten_html5_remove_all_event_listeners();
}

bool WebInput::TouchSupported() {
    return EM_ASM_INT({ return ('ontouchstart' in window) || navigator.maxTouchPoints > 0 ? 1 : 0; }) != 0;
}

void WebInput::Gesture() {
    // Callbacks run in the order they were added. One must not call OnGesture itself: growing the
    // vector would invalidate this loop.
    for (auto& callback : gesture_) callback();
}

void WebInput::Visibility(bool hidden) {
    // Unloading can report hidden twice, through OnUnload and OnVisibility; acting on changes
    // alone keeps the pause and the hidden callbacks to one run.
    if (hidden == isHidden_) return;
    isHidden_ = hidden;
    // A hidden page is a phone's backgrounded app: it may be closed without a quit.
    if (hidden) {
        Application::NotifyFocus(false);
        Application::NotifyPause(true);
        for (auto& callback : hidden_) callback();
    } else {
        Application::NotifyPause(false);
        Application::NotifyFocus(true);
    }
}

}  // namespace engine
