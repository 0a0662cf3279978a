#pragma once
// Named virtual buttons and axes and the keys and mouse buttons behind them.

#include "platform/input/KeyCode.h"

#include <string>
#include <vector>

namespace engine {

class InputBindings {
public:
    /// A named button: held while any of its keys or mouse buttons is held.
    struct Button {
        std::string name;
        std::vector<KeyCode> keys;
        std::vector<int> mouseButtons;
    };
    /// A named axis: +1 while a positive key is held, -1 for a negative one, 0 for both or none.
    struct Axis {
        std::string name;
        std::vector<KeyCode> positive;
        std::vector<KeyCode> negative;
    };

    /// "Fire1", "Jump", "Submit", "Cancel", "Horizontal" and "Vertical".
    static InputBindings Defaults();

    /// Adds a button, or replaces the one of the same name.
    void SetButton(Button button);
    void SetAxis(Axis axis);
    const std::vector<Button>& Buttons() const { return buttons_; }
    const std::vector<Axis>& Axes() const { return axes_; }

private:
    std::vector<Button> buttons_;
    std::vector<Axis> axes_;
};

}  // namespace engine
