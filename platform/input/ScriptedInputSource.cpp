/*
 * Turns scripted gestures, clicks, keys and text into raw events, kept in script_ under the frame
 * they are due. The helpers end in Queue, and those that take positions first convert them with
 * the screen size known at that call. Pump then pushes what is due and removes it. Events of one
 * frame come out as they were queued, so the order of helper calls matters.
 */
#include "platform/input/ScriptedInputSource.h"

#include "platform/base/Log.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace engine {
namespace {

/// The frame `frames` after `frame`; a hold that would end past the last frame lasts to it.
int Later(int frame, int frames) {
    // The sum is made in 64 bits because it could overflow an int: frame 2147483640 plus 10 gives
    // 2147483647 here.
    const std::int64_t later = static_cast<std::int64_t>(frame) + frames;
    return static_cast<int>(std::min<std::int64_t>(later, std::numeric_limits<int>::max()));
}

}  // namespace

ScriptedInputSource::ScriptedInputSource(int screenWidth, int screenHeight, bool touchSupported)
    : width_(screenWidth), height_(screenHeight), touchSupported_(touchSupported) {
    // The first poll learns the screen size like it would from a window.
    Push(RawInputEvent::ScreenResize(screenWidth, screenHeight));
}

void ScriptedInputSource::Queue(int frame, RawInputEvent event) {
    // multimap keeps equal keys in insertion order, so one frame's events stay ordered.
    script_.emplace(frame, std::move(event));
}

glm::vec2 ScriptedInputSource::ToPixels(float x, float y) const {
    return glm::vec2(x * static_cast<float>(width_), y * static_cast<float>(height_));
}

void ScriptedInputSource::Tap(int frame, float x, float y, int fingerId) {
    Hold(frame, x, y, 0, fingerId);
}

void ScriptedInputSource::Hold(int frame, float x, float y, int frames, int fingerId) {
    if (frames < 0) {
        Log::Warning("ScriptedInputSource: hold of {} frames treated as a tap", frames);
        frames = 0;
    }
    const glm::vec2 position = ToPixels(x, y);
    Queue(frame, RawInputEvent::PointerDown(fingerId, position));
    // With 0 frames both events share one frame, and the up follows the down only because it is
    // queued second.
    Queue(Later(frame, frames), RawInputEvent::PointerUp(fingerId, position));
}

void ScriptedInputSource::Drag(int frame, glm::vec2 from, glm::vec2 to, int frames, int fingerId) {
    // With less than one step the loop below would not run, and no move would lead to the end
    // point.
    frames = std::max(frames, 1);
    const glm::vec2 start = ToPixels(from.x, from.y);
    const glm::vec2 end = ToPixels(to.x, to.y);
    Queue(frame, RawInputEvent::PointerDown(fingerId, start));
    for (int step = 1; step <= frames; ++step) {
        // A drag at frame 10 over 4 frames goes down at 10, moves at 11 to 14 with t 0.25, 0.5,
        // 0.75 and 1, and lifts at 15.
        const float t = static_cast<float>(step) / static_cast<float>(frames);
        Queue(Later(frame, step), RawInputEvent::PointerMove(fingerId, glm::mix(start, end, t)));
    }
    Queue(Later(Later(frame, frames), 1), RawInputEvent::PointerUp(fingerId, end));
}

void ScriptedInputSource::MouseMove(int frame, float x, float y) {
    Queue(frame, RawInputEvent::MouseMove(ToPixels(x, y)));
}

void ScriptedInputSource::MouseClick(int frame, float x, float y, int button) {
    MouseHold(frame, x, y, 0, button);
}

void ScriptedInputSource::MouseHold(int frame, float x, float y, int frames, int button) {
    // The button events carry no position, so the move has to be queued before the press.
    MouseMove(frame, x, y);
    Queue(frame, RawInputEvent::MouseButtonDown(button));
    Queue(Later(frame, std::max(frames, 0)), RawInputEvent::MouseButtonUp(button));
}

void ScriptedInputSource::KeyPress(int frame, KeyCode key) {
    KeyHold(frame, key, 0);
}

void ScriptedInputSource::KeyHold(int frame, KeyCode key, int frames) {
    Queue(frame, RawInputEvent::KeyDown(key));
    Queue(Later(frame, std::max(frames, 0)), RawInputEvent::KeyUp(key));
}

void ScriptedInputSource::TypeText(int frame, std::string text) {
    Queue(frame, RawInputEvent::Text(std::move(text)));
}

void ScriptedInputSource::ResizeScreen(int frame, int width, int height) {
    // The size changes at the call, not when the frame comes; events queued before keep their old
    // pixels.
    width_ = width;
    height_ = height;
    Queue(frame, RawInputEvent::ScreenResize(width, height));
}

void ScriptedInputSource::Pump(int frame) {
    // Events of frames already gone (a script written late) come now rather than never.
    auto due = script_.upper_bound(frame);
    // With events at 3, 5, 5 and 8, Pump(5) pushes the first three and leaves the one at 8.
    for (auto it = script_.begin(); it != due; ++it) Push(std::move(it->second));
    script_.erase(script_.begin(), due);
}

}  // namespace engine
