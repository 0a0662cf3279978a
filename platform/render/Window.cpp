/*
 * Opens an SDL window with an OpenGL 3.3 core context and wraps its events, sizes and buffer
 * swaps. Open works in stages, and the Window object exists from the moment the video subsystem is
 * up, so a failure at a later stage just returns and lets the destructor undo what was reached.
 * The context stays current on the calling thread afterwards, which GL calls there rely on.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace engine {

namespace {

// Callers may pass null when they don't want the message.
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SetError(error, std::string("cannot open a display: ") + SDL_GetError());
        return nullptr;
    }
    // From here on the destructor balances SDL_InitSubSystem. The constructor is private, so
    // std::make_unique could not call it.
    std::unique_ptr<Window> window(new Window());

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Multisampling happens in the renderer's own framebuffer, so the window needs none;
    // that keeps the window working on visuals without multisample support.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // A zero or negative size falls back to the default portrait size.
    const int width = settings.width > 0 ? settings.width : 540;
    const int height = settings.height > 0 ? settings.height : 960;
    window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       width, height, flags);
    if (!window->window_) {
        // The message is built before the return destroys the window, whose clean-up calls SDL
        // again.
        SetError(error, std::string("cannot create the window: ") + SDL_GetError());
        return nullptr;
    }
    window->glContext_ = SDL_GL_CreateContext(window->window_);
    if (!window->glContext_) {
        SetError(error, std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->glContext_);
    // epoxy reports the version as major times ten plus minor, so 3.3 reads 33. It asks the
    // current context, hence the MakeCurrent before it.
    if (epoxy_gl_version() < 33) {
        SetError(error, "OpenGL 3.3 is not available (found " + std::to_string(epoxy_gl_version()) + ")");
        return nullptr;
    }
    // The swap interval belongs to the current context, so it is set only now. SDL returns nonzero
    // when adaptive vsync is unsupported, and only then is the plain kind tried; vsync_ stays
    // false if both fail.
    if (settings.vsync) {
        // Adaptive vsync first (tears instead of stalling on a late frame), plain vsync next.
        window->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    // glGetString can return null, which a std::string must not be built from.
    const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    window->glRenderer_ = rendererName ? rendererName : "unknown";
    return window;
}

// Released in reverse order of creation. The pointers are null when Open failed early, but the
// subsystem was always started by then.
Window::~Window() {
    if (glContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PollEvents(const std::function<void(const SDL_Event&)>& onEvent) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The flag is set before the callback runs, so the callback already sees the request. The
        // window id is compared so that closing another SDL window doesn't quit.
        if (event.type == SDL_QUIT) quitRequested_ = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
            event.window.windowID == SDL_GetWindowID(window_)) {
            quitRequested_ = true;
        }
        if (onEvent) onEvent(event);
    }
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

void Window::Show() {
    SDL_ShowWindow(window_);
}

// Use this size for viewports and scissor boxes; SDL's mouse positions are in the points of
// WindowSize().
glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0, 0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
}

glm::ivec2 Window::WindowSize() const {
    glm::ivec2 size{0, 0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

}  // namespace engine
