#pragma once
// One touch interface for every device: the platform's touches where there is a touch
// screen, otherwise the left mouse button as a single finger.

#include "platform/input/Touch.h"

#include <optional>
#include <string_view>
#include <vector>

namespace ZarvoGame::Utilities {

class UniversalInput {
public:
    /// The device reports a touch screen.
    static bool TouchSupported();
    /// The mouse-made touch of this frame (updated on read).
    static std::optional<engine::Touch> FakeTouch();

    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);
    /// 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int touchCount();
    /// Without a touch screen `index` is ignored, and with no mouse-made touch this raises
    /// std::bad_optional_access: ask touchCount() first.
    static engine::Touch GetTouch(int index);
    static std::vector<engine::Touch> Touches();
};

}  // namespace ZarvoGame::Utilities
