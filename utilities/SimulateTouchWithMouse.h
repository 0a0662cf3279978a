#pragma once
// Makes the left mouse button act as one finger on devices without a touch screen.
// The touch is rebuilt at most once per frame of game time, on the first read of the frame.

#include "platform/input/Touch.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>

namespace ZarvoGame::Utilities {

class SimulateTouchWithMouse {
public:
    /// The one instance, created on first use.
    static SimulateTouchWithMouse& Instance();
    /// The mouse-made touch of this frame; empty while the left button is neither held nor released.
    std::optional<engine::Touch> FakeTouch();

    /// Drops the instance so a new headless run starts from its defaults.
    static void ResetInstance();

private:
    void Update();
    std::optional<engine::TouchPhase> GetPhase(const glm::vec3& delta) const;
    std::optional<engine::Touch> CreateTouch(std::optional<engine::TouchPhase> phase,
                                             const glm::vec3& delta) const;

    static inline thread_local std::shared_ptr<SimulateTouchWithMouse> instance_;
    float lastUpdateTime_ = 0.0f;
    glm::vec3 prevMousePos_{0.0f};
    std::optional<engine::Touch> fakeTouch_;
};

}  // namespace ZarvoGame::Utilities
