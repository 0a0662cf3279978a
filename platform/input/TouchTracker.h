#pragma once
// Turns pointer events into touch records with phases, one frame at a time.

#include "platform/input/RawInputEvent.h"
#include "platform/input/Touch.h"

#include <vector>

namespace engine {

class TouchTracker {
public:
    /// What applying one pointer event did to its finger.
    enum class Change { None, Began, Moved, Ended, Canceled };

    /// Drops the touches that ended or were canceled last frame; call once before the frame's events.
    void BeginFrame();
    /// Applies a pointer event at real time `now`.
    Change Apply(const RawInputEvent& event, double now);
    /// Gives fingers without a begin or end this frame their phase (Moved or Stationary),
    /// and every touch its movement and time since its last change.
    void EndFrame(double now);

    const std::vector<Touch>& Touches() const { return touches_; }
    /// True when `fingerId` is down (it has a touch that neither ended nor was canceled).
    bool IsActive(int fingerId) const;

    /// Taps closer than this in time and distance count as one multi-tap.
    static constexpr double kMultiTapSeconds = 0.5;
    static constexpr float kMultiTapPixels = 50.0f;

private:
    struct Track {
        glm::vec2 frameStartPosition{0.0f};
        double lastChangeTime = 0.0;
        bool changedThisFrame = false;
    };

    int Find(int fingerId) const;
    int NextTapCount(glm::vec2 position, double now) const;

    // Parallel vectors so Touches() can hand out the records directly.
    std::vector<Touch> touches_;
    std::vector<Track> tracks_;
    glm::vec2 lastTapPosition_{0.0f};
    double lastTapTime_ = -1.0e9;
    int lastTapCount_ = 0;
};

}  // namespace engine
