// The web build's engine::Window: the page's canvas with a WebGL 2 context. The canvas is drawn
// at its CSS size times the device pixel ratio, so a phone shows the frame at its full
// resolution; the page (web/shell.html) sizes the canvas to the screen's safe area.

#include "platform/render/Window.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

/// The canvas's CSS size in pixels of the device: what the drawing buffer should be.
glm::ivec2 FittedSize() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = std::max(emscripten_get_device_pixel_ratio(), 1.0);
    return {std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
            std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
}

// Set by the page's resize and orientation events: asking the page for the canvas's CSS size
// makes the browser lay the page out, which is not work to do every frame.
bool pageResized = true;

EM_BOOL OnPageResize(int, const EmscriptenUiEvent*, void*) {
    pageResized = true;
    return EM_FALSE;
}

EM_BOOL OnOrientation(int, const EmscriptenOrientationChangeEvent*, void*) {
    pageResized = true;
    return EM_FALSE;
}

// The drawing buffer's size as FitCanvas last left it: only FitCanvas sizes the canvas, and a
// question to the page for it is a call into JavaScript and a look-up of the element (it is
// asked several times a frame).
glm::ivec2 canvasSize{0, 0};

void FitCanvas() {
    if (!pageResized) return;
    pageResized = false;
    const glm::ivec2 want = FittedSize();
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    if (width != want.x || height != want.y) emscripten_set_canvas_element_size(kCanvas, want.x, want.y);
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    canvasSize = {width, height};
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string* error) {
    std::unique_ptr<Window> window(new Window());
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnPageResize);
    emscripten_set_orientationchange_callback(nullptr, EM_FALSE, OnOrientation);
    FitCanvas();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The renderer multisamples in its own framebuffer and blits the result: the page's
    // buffer needs neither depth nor its own antialiasing.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        SetError(error, "this browser has no WebGL 2 (error " + std::to_string(context) + ")");
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    window->glContext_ = reinterpret_cast<void*>(context);
    window->vsync_ = settings.vsync;  // the browser paces frames to the display
    const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    window->glRenderer_ = rendererName ? rendererName : "unknown";
    return window;
}

Window::~Window() {
    if (glContext_)
        emscripten_webgl_destroy_context(
            static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<std::intptr_t>(glContext_)));
}

void Window::PollEvents(const std::function<void(const SDL_Event&)>&) {
    // Events arrive through the page's callbacks (platform/web/WebInput); here the canvas only
    // follows a change of the page's size (a turned phone, a resized browser).
    FitCanvas();
}

void Window::SwapBuffers() {
    // The browser shows the canvas when the frame's callback returns.
}

glm::ivec2 Window::DrawableSize() const {
    return canvasSize;
}

glm::ivec2 Window::WindowSize() const {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    return {static_cast<int>(std::lround(cssWidth)), static_cast<int>(std::lround(cssHeight))};
}

void Window::SetSize(int, int) {
    // The page lays the canvas out; a script's resize has no meaning here.
}

}  // namespace engine
