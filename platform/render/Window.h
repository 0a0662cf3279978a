#pragma once
// The game window: SDL2, OpenGL 3.3 core through libepoxy, vsync, high-DPI aware.
// The caller owns the event loop; the window only turns a close request into QuitRequested().

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

/// How the window is opened.
struct WindowSettings {
    std::string title = "Ringshot";
    int width = 540;  ///< In screen points (portrait by default).
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;  ///< Benchmarks and tests may draw without showing the window.
};

class Window {
public:
    /// Opens a window with a current GL 3.3 core context. Returns null and fills `error`
    /// when no display or no suitable GL context is available.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Reads every pending SDL event, hands each to `onEvent` (may be empty) and records quit requests.
    void PollEvents(const std::function<void(const SDL_Event&)>& onEvent = {});
    /// True once the user closed the window (or SDL_QUIT arrived); stays true.
    bool QuitRequested() const { return quitRequested_; }
    /// Lets the caller ask for quitting the same way (e.g. from a menu).
    void RequestQuit() { quitRequested_ = true; }

    /// Presents the back buffer.
    void SwapBuffers();
    /// Shows a window opened hidden.
    void Show();
    /// Size of the GL drawable in pixels (larger than WindowSize() on high-DPI screens).
    glm::ivec2 DrawableSize() const;
    /// Size of the window in screen points.
    glm::ivec2 WindowSize() const;
    /// Asks for a new size in screen points; the size-changed event follows.
    void SetSize(int width, int height);
    /// Whether vsync could be switched on.
    bool VsyncEnabled() const { return vsync_; }
    /// The GL renderer string, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& GlRenderer() const { return glRenderer_; }
    SDL_Window* Handle() const { return window_; }

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    bool quitRequested_ = false;
    bool vsync_ = false;
    std::string glRenderer_;
};

}  // namespace engine
