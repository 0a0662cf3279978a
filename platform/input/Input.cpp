/*
 * Answers input queries from one thread-local InputState that the input system fills through
 * MutableState. Queries do not change that state, so the answers hold until the next poll, and a
 * thread that does not poll sees its own separate state. Numeric queries check their range before
 * indexing, while named ones look up maps rebuilt at each poll and log a missing name once per
 * thread.
 */
#include "platform/input/Input.h"

#include "platform/base/Log.h"

#include <set>
#include <string>

namespace engine {
namespace {

// Unknown names are reported once each, not every frame a script asks.
bool FirstReport(std::set<std::string>& reported, std::string_view name) {
    // emplace reports true only when the name was not in the set yet.
    return reported.emplace(name).second;
}

std::set<std::string>& ReportedButtons() {
    static thread_local std::set<std::string> reported;
    return reported;
}

// Kept apart from the button names, so a name missing as both a button and an axis is reported for
// each.
std::set<std::string>& ReportedAxes() {
    static thread_local std::set<std::string> reported;
    return reported;
}

bool InMouseRange(int button) {
    return button >= 0 && button < InputState::kMouseButtonCount;
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(state_.touches.size());
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Log::Error("Input.GetTouch: index {} is out of range ({} touches)", index, touchCount());
        return Touch{};
    }
    return state_.touches[static_cast<std::size_t>(index)];
}

// The reference is to live state: copy the vector to keep this frame's touches past the next poll.
const std::vector<Touch>& Input::touches() {
    return state_.touches;
}

bool Input::touchSupported() {
    return state_.touchSupported;
}

bool Input::GetMouseButton(int button) {
    return InMouseRange(button) && state_.mouseButtons[button].held;
}

bool Input::GetMouseButtonDown(int button) {
    return InMouseRange(button) && state_.mouseButtons[button].down;
}

bool Input::GetMouseButtonUp(int button) {
    return InMouseRange(button) && state_.mouseButtons[button].up;
}

glm::vec3 Input::mousePosition() {
    return state_.mousePosition;
}

glm::vec2 Input::mouseScrollDelta() {
    return state_.mouseScrollDelta;
}

bool Input::GetKey(KeyCode key) {
    // The validity check must come first, because bitset::test throws on a position outside the
    // set.
    return IsValidKeyCode(key) && state_.keysHeld.test(static_cast<std::size_t>(key));
}

bool Input::GetKeyDown(KeyCode key) {
    return IsValidKeyCode(key) && state_.keysDown.test(static_cast<std::size_t>(key));
}

bool Input::GetKeyUp(KeyCode key) {
    return IsValidKeyCode(key) && state_.keysUp.test(static_cast<std::size_t>(key));
}

// Mouse buttons count as keys here; touches count only through the mouse button they simulate.
bool Input::anyKey() {
    if (state_.keysHeld.any()) return true;
    for (const ButtonState& button : state_.mouseButtons)
        if (button.held) return true;
    return false;
}

bool Input::anyKeyDown() {
    if (state_.keysDown.any()) return true;
    for (const ButtonState& button : state_.mouseButtons)
        if (button.down) return true;
    return false;
}

const std::string& Input::inputString() {
    return state_.inputString;
}

const ButtonState& Input::Button(std::string_view buttonName) {
    // Static, so the reference returned for an unknown name stays valid after the call.
    static const ButtonState kReleased{};
    // The map is keyed by std::string without a transparent hash, so the view has to be copied for
    // the lookup.
    auto found = state_.buttons.find(std::string(buttonName));
    if (found != state_.buttons.end()) return found->second;
    if (FirstReport(ReportedButtons(), buttonName))
        Log::Error("Input button \"{}\" is not set up", buttonName);
    return kReleased;
}

bool Input::GetButton(std::string_view buttonName) {
    return Button(buttonName).held;
}

bool Input::GetButtonDown(std::string_view buttonName) {
    return Button(buttonName).down;
}

bool Input::GetButtonUp(std::string_view buttonName) {
    return Button(buttonName).up;
}

float Input::GetAxis(std::string_view axisName) {
    auto found = state_.axes.find(std::string(axisName));
    if (found != state_.axes.end()) return found->second;
    if (FirstReport(ReportedAxes(), axisName)) Log::Error("Input axis \"{}\" is not set up", axisName);
    return 0.0f;
}

// Also returns the screen size to its 1080x1920 default; names already reported stay reported.
void Input::Reset() {
    state_ = InputState{};
}

}  // namespace engine
