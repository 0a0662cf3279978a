/*
 * Follows each finger from its down event to its up or cancel. A frame is one BeginFrame, then the
 * Apply calls, then one EndFrame: the first drops finished touches and marks start positions,
 * Apply changes the records, and EndFrame derives movement and phases from both. touches_ and
 * tracks_ share their indices, so whatever adds, moves or removes an entry in one must do the same
 * in the other.
 */
#include "platform/input/TouchTracker.h"

#include <glm/geometric.hpp>

namespace engine {
namespace {

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

// Finished touches are passed over, so a finger that lifts and lands again within a frame gets a
// second record under the same id.
int TouchTracker::Find(int fingerId) const {
    for (std::size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i].fingerId == fingerId && !IsOver(touches_[i].phase)) return static_cast<int>(i);
    return -1;
}

bool TouchTracker::IsActive(int fingerId) const {
    return Find(fingerId) >= 0;
}

void TouchTracker::BeginFrame() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (IsOver(touches_[i].phase)) continue;
        touches_[kept] = touches_[i];
        tracks_[kept] = tracks_[i];
        tracks_[kept].frameStartPosition = touches_[kept].position;
        tracks_[kept].changedThisFrame = false;
        ++kept;
    }
    touches_.resize(kept);
    tracks_.resize(kept);
}

int TouchTracker::NextTapCount(glm::vec2 position, double now) const {
    // Time runs from the last lift to this press: after a lift at 1.0 s with count 1, a press
    // nearby at 1.4 s gives 2 and one at 1.6 s gives 1.
    const bool quick = now - lastTapTime_ <= kMultiTapSeconds;
    const bool near = glm::distance(position, lastTapPosition_) <= kMultiTapPixels;
    return quick && near ? lastTapCount_ + 1 : 1;
}

TouchTracker::Change TouchTracker::Apply(const RawInputEvent& event, double now) {
    const int index = Find(event.id);
    switch (event.type) {
        case RawInputEventType::PointerDown: {
            if (index >= 0) {
                // A second down without an up (a lost event): the finger is simply still there.
                touches_[index].position = touches_[index].rawPosition = event.vector;
                return Change::None;
            }
            Touch touch;
            touch.fingerId = event.id;
            touch.position = touch.rawPosition = event.vector;
            touch.phase = TouchPhase::Began;
            touch.type = event.touchType;
            touch.tapCount = NextTapCount(event.vector, now);
            touches_.push_back(touch);
            tracks_.push_back(Track{event.vector, now, true});
            return Change::Began;
        }
        case RawInputEventType::PointerMove:
            if (index < 0) return Change::None;  // hovering, or a finger already lifted
            touches_[index].position = touches_[index].rawPosition = event.vector;
            return Change::Moved;
        case RawInputEventType::PointerUp:
        case RawInputEventType::PointerCancel: {
            if (index < 0) return Change::None;
            Touch& touch = touches_[index];
            const bool canceled = event.type == RawInputEventType::PointerCancel;
            // A canceled touch keeps its last position and leaves the tap memory alone, so it does
            // not count towards a multi-tap.
            if (!canceled) {
                touch.position = touch.rawPosition = event.vector;
                lastTapPosition_ = touch.position;
                lastTapTime_ = now;
                lastTapCount_ = touch.tapCount;
            }
            touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            tracks_[index].changedThisFrame = true;
            return canceled ? Change::Canceled : Change::Ended;
        }
        default:
            return Change::None;
    }
}

void TouchTracker::EndFrame(double now) {
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        Touch& touch = touches_[i];
        Track& track = tracks_[i];
        // Movement within the frame of the press is not reported; the next BeginFrame measures
        // from where the finger then is.
        if (touch.phase == TouchPhase::Began && track.changedThisFrame) {
            touch.deltaPosition = glm::vec2(0.0f);
            touch.deltaTime = 0.0f;
            track.lastChangeTime = now;
            continue;
        }
        touch.deltaPosition = touch.position - track.frameStartPosition;
        // Read before lastChangeTime is updated below: a finger that moved at 1.0 s and then rests
        // shows 0.1 at 1.1 s and 0.2 at 1.2 s.
        touch.deltaTime = static_cast<float>(now - track.lastChangeTime);
        const bool moved = touch.deltaPosition != glm::vec2(0.0f);
        if (!track.changedThisFrame) touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
        if (moved || track.changedThisFrame) track.lastChangeTime = now;
    }
}

}  // namespace engine
