#pragma once
// Input for tests and headless runs: events written in advance for given frame numbers.
// The frame number is Time::frameCount() at the moment the input system polls.
// Positions in the helpers are normalised (0..1, origin bottom-left) and turned into pixels
// with the source's screen size at the time they are queued.

#include "platform/input/InputSource.h"

#include <glm/vec2.hpp>

#include <map>
#include <string>

namespace engine {

class ScriptedInputSource : public InputSource {
public:
    explicit ScriptedInputSource(int screenWidth = 1080, int screenHeight = 1920, bool touchSupported = true);

    /// Queues `event` (pixel coordinates) for `frame`; events of one frame keep their order.
    void Queue(int frame, RawInputEvent event);

    /// Finger down and up in the same frame: Began at `frame`, Ended at the next one.
    void Tap(int frame, float x, float y, int fingerId = 0);
    /// Finger down at `frame`, still until it goes up at `frame + frames`.
    void Hold(int frame, float x, float y, int frames, int fingerId = 0);
    /// Finger down at `from` at `frame`, moved in even steps over the next `frames` frames
    /// to `to`, and lifted one frame later.
    void Drag(int frame, glm::vec2 from, glm::vec2 to, int frames, int fingerId = 0);
    void MouseMove(int frame, float x, float y);
    /// Moves the mouse and presses and releases `button` in one frame.
    void MouseClick(int frame, float x, float y, int button = 0);
    /// Moves the mouse, presses `button` at `frame` and releases it at `frame + frames`.
    void MouseHold(int frame, float x, float y, int frames, int button = 0);
    /// Key down and up in one frame.
    void KeyPress(int frame, KeyCode key);
    /// Key down at `frame`, up at `frame + frames`.
    void KeyHold(int frame, KeyCode key, int frames);
    void TypeText(int frame, std::string text);
    /// Resizes the screen at `frame`; later helpers use the new size.
    void ResizeScreen(int frame, int width, int height);

    void SetTouchSupported(bool supported) { touchSupported_ = supported; }
    void SetDpi(float dpi) { dpi_ = dpi; }
    bool TouchSupported() const override { return touchSupported_; }
    float Dpi() const override { return dpi_; }
    /// True while events for later frames are still waiting.
    bool HasPendingEvents() const { return !script_.empty(); }

    void Pump(int frame) override;

private:
    glm::vec2 ToPixels(float x, float y) const;

    std::multimap<int, RawInputEvent> script_;
    int width_;
    int height_;
    bool touchSupported_;
    float dpi_ = 0.0f;
};

}  // namespace engine
