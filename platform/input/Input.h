#pragma once
// The frame's input under the classic names. The input system is the only writer;
// everything here reads the state of the current frame.

#include "platform/input/InputState.h"

#include <string_view>
#include <vector>

namespace engine {

class Input {
public:
    static int touchCount();
    /// Touch `index` of this frame; an index out of range logs an error and gives a default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported();

    /// Mouse buttons 0 (left), 1 (right), 2 (middle); other numbers read false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Screen pixels, origin bottom-left, z = 0.
    static glm::vec3 mousePosition();
    static glm::vec2 mouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    /// Text typed this frame.
    static const std::string& inputString();

    /// Named virtual buttons ("Fire1", "Jump", "Submit", "Cancel"); an unknown name logs once and reads
    /// false.
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);
    /// Named axes ("Horizontal", "Vertical") in -1..1; an unknown name logs once and reads 0.
    static float GetAxis(std::string_view axisName);

    static const InputState& State() { return state_; }
    static InputState& MutableState() { return state_; }
    /// Back to an empty state (a new headless run).
    static void Reset();

private:
    static const ButtonState& Button(std::string_view buttonName);

    static inline thread_local InputState state_{};
};

}  // namespace engine
