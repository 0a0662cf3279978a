/*
 * Answers button, mouse and touch queries for callers that should not care which device they run
 * on. Button and mouse queries go straight to engine::Input. The touch queries check
 * TouchSupported() on each call and take either the platform's touches or the one optional touch
 * that the shared SimulateTouchWithMouse instance makes.
 */
#include "utilities/UniversalInput.h"

#include "platform/input/Input.h"
#include "utilities/SimulateTouchWithMouse.h"

namespace ZarvoGame::Utilities {

bool UniversalInput::TouchSupported() {
    return engine::Input::touchSupported();
}

std::optional<engine::Touch> UniversalInput::FakeTouch() {
    return SimulateTouchWithMouse::Instance().FakeTouch();
}

bool UniversalInput::GetButton(std::string_view buttonName) {
    return engine::Input::GetButton(buttonName);
}

bool UniversalInput::GetButtonDown(std::string_view buttonName) {
    return engine::Input::GetButtonDown(buttonName);
}

bool UniversalInput::GetButtonUp(std::string_view buttonName) {
    return engine::Input::GetButtonUp(buttonName);
}

bool UniversalInput::GetMouseButton(int button) {
    return engine::Input::GetMouseButton(button);
}

bool UniversalInput::GetMouseButtonDown(int button) {
    return engine::Input::GetMouseButtonDown(button);
}

bool UniversalInput::GetMouseButtonUp(int button) {
    return engine::Input::GetMouseButtonUp(button);
}

int UniversalInput::touchCount() {
    if (TouchSupported()) return engine::Input::touchCount();
    // The simulated touch is present or absent as a whole, so the count is 0 or 1, and a loop over
    // indices below it stays within what GetTouch can return.
    return FakeTouch().has_value() ? 1 : 0;
}

engine::Touch UniversalInput::GetTouch(int index) {
    if (TouchSupported()) return engine::Input::GetTouch(index);
    return FakeTouch().value();
}

std::vector<engine::Touch> UniversalInput::Touches() {
    if (TouchSupported()) return engine::Input::touches();
    if (std::optional<engine::Touch> touch = FakeTouch()) return {*touch};
    return {};
}

}  // namespace ZarvoGame::Utilities
