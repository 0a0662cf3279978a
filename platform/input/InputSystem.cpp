/*
 * Turns queued raw events into the InputState that the Input facade reads on the same thread. A
 * poll clears the one-frame flags, applies last frame's postponed events and then the new ones,
 * copies out the touches, and finally derives the named buttons and axes from the held keys and
 * mouse buttons. An event whose finger, button or key has already changed this frame goes to
 * carried_ for the next poll. Touches pass through the tracker and may also drive mouse button 0.
 */
#include "platform/input/InputSystem.h"

#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace engine {
namespace {

// First half of a Channel, so that finger 0, mouse button 0 and key code 0 do not block one
// another.
enum ChannelKind { kFinger, kMouseButton, kKey };

}  // namespace

InputSystem::InputSystem(InputSource& source, InputBindings bindings)
    : source_(source), bindings_(std::move(bindings)) {
    Input::Reset();
    // Fills the named inputs before the first poll; otherwise an early query would report a
    // configured name as not set up.
    UpdateVirtualInputs();
}

std::optional<InputSystem::Channel> InputSystem::ChannelOf(const RawInputEvent& event) {
    switch (event.type) {
        case RawInputEventType::PointerDown:
        case RawInputEventType::PointerMove:
        case RawInputEventType::PointerUp:
        case RawInputEventType::PointerCancel:
            return Channel{kFinger, event.id};
        case RawInputEventType::MouseButtonDown:
        case RawInputEventType::MouseButtonUp:
            return Channel{kMouseButton, event.id};
        case RawInputEventType::KeyDown:
        case RawInputEventType::KeyUp:
            return Channel{kKey, static_cast<int>(event.key)};
        default:
            // Mouse motion, scroll, text and resize have no pressed state, so they are applied at
            // once and are not postponed.
            return std::nullopt;
    }
}

void InputSystem::PollInput() {
    InputState& state = Input::MutableState();
    const double now = Time::realtimeSinceStartup();
    state.ClearFrameFlags();
    touchTracker_.BeginFrame();

    source_.Pump(Time::frameCount());
    std::vector<RawInputEvent> events;
    // Postponed events go ahead of the new ones, which keeps each channel's events in arrival
    // order. The swap also empties carried_ for this frame's own leftovers.
    events.swap(carried_);
    for (RawInputEvent& event : source_.TakeEvents()) events.push_back(std::move(event));

    std::set<Channel> changedThisFrame;
    for (RawInputEvent& event : events) {
        const std::optional<Channel> channel = ChannelOf(event);
        // Down, up, down of one key in a single batch takes three polls: the first applies the
        // down and carries two events, the second applies the up and carries one, the third
        // applies the last down. Moves of a finger that has just changed wait too, so they cannot
        // overtake its carried release.
        if (channel && changedThisFrame.count(*channel)) {
            carried_.push_back(std::move(event));
            continue;
        }
        // Only a real change uses up the channel's turn: a key repeat returns false and leaves
        // room for a release in the same frame.
        if (Apply(event, now) && channel) changedThisFrame.insert(*channel);
    }

    touchTracker_.EndFrame(now);
    state.touches = touchTracker_.Touches();
    state.touchSupported = source_.TouchSupported();
    state.dpi = source_.Dpi();
    // Must come last, since it reads the held flags that the events above have just set.
    UpdateVirtualInputs();
}

bool InputSystem::Apply(const RawInputEvent& event, double now) {
    InputState& state = Input::MutableState();
    switch (event.type) {
        case RawInputEventType::PointerDown:
        case RawInputEventType::PointerMove:
        case RawInputEventType::PointerUp:
        case RawInputEventType::PointerCancel: {
            bool stateChanged = false;
            ApplyTouch(event, now, stateChanged);
            return stateChanged;
        }
        case RawInputEventType::MouseButtonDown:
            return SetMouseButton(event.id, true);
        case RawInputEventType::MouseButtonUp:
            return SetMouseButton(event.id, false);
        case RawInputEventType::MouseMove:
            state.mousePosition = glm::vec3(event.vector, 0.0f);
            return false;
        case RawInputEventType::MouseScroll:
            state.mouseScrollDelta += event.vector;
            return false;
        case RawInputEventType::KeyDown: {
            // False for a repeat, so holding Backspace or Return adds one control character per
            // physical press.
            const bool pressed = SetKey(event.key, true);
            // Editing keys reach typed text too, as control characters.
            if (pressed && event.key == KeyCode::Backspace) state.inputString += '\b';
            if (pressed && (event.key == KeyCode::Return || event.key == KeyCode::KeypadEnter))
                state.inputString += '\n';
            return pressed;
        }
        case RawInputEventType::KeyUp:
            return SetKey(event.key, false);
        case RawInputEventType::Text:
            state.inputString += event.text;
            return false;
        case RawInputEventType::ScreenResize:
            // A size under one pixel is dropped and the previous one kept, so width and height
            // stay at least 1.
            if (event.vector.x < 1.0f || event.vector.y < 1.0f) {
                Log::Warning("Input: ignored screen size {}x{}", event.vector.x, event.vector.y);
                return false;
            }
            state.screenWidth = static_cast<int>(event.vector.x);
            state.screenHeight = static_cast<int>(event.vector.y);
            return false;
    }
    return false;
}

void InputSystem::ApplyTouch(const RawInputEvent& event, double now, bool& stateChanged) {
    const TouchTracker::Change change = touchTracker_.Apply(event, now);
    // Moves are left out, so any number of them can be applied in one frame.
    stateChanged = change == TouchTracker::Change::Began || change == TouchTracker::Change::Ended ||
                   change == TouchTracker::Change::Canceled;
    if (!simulateMouseWithTouches_ || change == TouchTracker::Change::None) return;

    InputState& state = Input::MutableState();
    // The first finger to begin while none drives the mouse takes it over; later fingers leave the
    // mouse alone until that one lifts.
    if (change == TouchTracker::Change::Began && !mouseFinger_) {
        mouseFinger_ = event.id;
        state.mousePosition = glm::vec3(event.vector, 0.0f);
        SetMouseButton(0, true);
        return;
    }
    // An empty mouseFinger_ compares unequal to every id, so this also covers the case where no
    // finger drives the mouse.
    if (mouseFinger_ != event.id) return;
    if (change == TouchTracker::Change::Moved) {
        state.mousePosition = glm::vec3(event.vector, 0.0f);
    } else if (change == TouchTracker::Change::Ended || change == TouchTracker::Change::Canceled) {
        // A cancel event is built without a position, so the mouse stays at the last known point
        // instead of jumping to (0, 0).
        if (change == TouchTracker::Change::Ended) state.mousePosition = glm::vec3(event.vector, 0.0f);
        SetMouseButton(0, false);
        mouseFinger_.reset();
    }
}

bool InputSystem::SetMouseButton(int button, bool held) {
    if (button < 0 || button >= InputState::kMouseButtonCount) return false;  // extra buttons are not tracked
    ButtonState& state = Input::MutableState().mouseButtons[button];
    // No edge flag without a change: a second down while held, or an up without a down, returns
    // false.
    if (state.held == held) return false;
    state.held = held;
    (held ? state.down : state.up) = true;
    return true;
}

bool InputSystem::SetKey(KeyCode key, bool held) {
    if (!IsValidKeyCode(key)) {
        Log::Warning("Input: ignored unknown key code {}", static_cast<int>(key));
        return false;
    }
    InputState& state = Input::MutableState();
    const auto index = static_cast<std::size_t>(key);
    if (state.keysHeld.test(index) == held) return false;  // key repeat, or a release without a press
    state.keysHeld.set(index, held);
    (held ? state.keysDown : state.keysUp).set(index);
    return true;
}

void InputSystem::UpdateVirtualInputs() {
    InputState& state = Input::MutableState();
    const auto keyHeld = [&](KeyCode key) {
        return IsValidKeyCode(key) && state.keysHeld.test(static_cast<std::size_t>(key));
    };
    // Rebuilt from scratch, so the map holds exactly the names bound at this poll.
    state.buttons.clear();
    for (const InputBindings::Button& binding : bindings_.Buttons()) {
        bool held = std::any_of(binding.keys.begin(), binding.keys.end(), keyHeld);
        for (int mouse : binding.mouseButtons)
            if (mouse >= 0 && mouse < InputState::kMouseButtonCount && state.mouseButtons[mouse].held)
                held = true;
        // A name seen for the first time is inserted as false, so a button already held at that
        // point reads as down.
        bool& heldBefore = buttonsHeldLastFrame_[binding.name];
        // Edges come from the combined state: with Ctrl held for Fire1, pressing mouse button 0
        // gives no second down, and up shows only once both are released.
        state.buttons[binding.name] = ButtonState{held, held && !heldBefore, !held && heldBefore};
        heldBefore = held;
    }
    state.axes.clear();
    for (const InputBindings::Axis& axis : bindings_.Axes()) {
        const bool positive = std::any_of(axis.positive.begin(), axis.positive.end(), keyHeld);
        const bool negative = std::any_of(axis.negative.begin(), axis.negative.end(), keyHeld);
        // Right and left together give 1 - 1 = 0; left alone gives 0 - 1 = -1.
        state.axes[axis.name] = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    }
}

}  // namespace engine
