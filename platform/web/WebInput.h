#pragma once
// The page's input in the engine's terms: the canvas's touches (every finger) and mouse, the
// page's keys, and its focus and visibility. Positions become drawable pixels with the origin
// at the bottom left, as every input backend reports them. Events arrive between frames (the
// browser calls back); they are queued on the input source for the next frame. Touches are
// taken from the browser (no scrolling, zooming or synthesised mouse clicks on the page).

#include <functional>
#include <vector>

namespace engine {

class InputSource;

class WebInput {
public:
    explicit WebInput(InputSource& target);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    /// Whether the browser reports a touch screen.
    static bool TouchSupported();

    /// Runs at every touch end, click and key press: the user gestures after which a browser lets
    /// a page start its audio.
    void OnGesture(std::function<void()> callback) { gesture_.push_back(std::move(callback)); }
    /// Runs when the page is hidden or unloaded (a phone switching apps, a closed or reloaded
    /// tab), after the application's pause: the browser may stop the page at any moment after.
    void OnHidden(std::function<void()> callback) { hidden_.push_back(std::move(callback)); }

    // The browser's callbacks (plain functions in WebInput.cpp) report through these.
    void Gesture();
    void Visibility(bool hidden);
    InputSource& Target() { return target_; }

private:
    InputSource& target_;
    std::vector<std::function<void()>> gesture_;
    std::vector<std::function<void()>> hidden_;
    bool isHidden_ = false;
};

}  // namespace engine
