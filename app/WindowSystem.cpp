#include "WindowSystem.h"

#include "platform/base/LogConsole.h"
#include "platform/core/Application.h"
#include "platform/devtools/LogConsoleWindow.h"
#include "platform/input/RawInputEvent.h"
#include "platform/scene/Camera.h"
#include "platform/services/DeviceInfo.h"

#include <epoxy/gl.h>
#include <epoxy/glx.h>

#include <utility>

namespace ringshot {

namespace {

/// Video memory in MB as the driver tells it (NVIDIA, AMD or Mesa), 0 when it does not.
int QueryGraphicsMemoryMB() {
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        GLint kilobytes = 0;
        glGetIntegerv(GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, &kilobytes);
        return kilobytes / 1024;
    }
    if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
        GLint free[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_TEXTURE_FREE_MEMORY_ATI, free);
        return free[0] / 1024;
    }
    if (Display* display = glXGetCurrentDisplay();
        display && epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_query_renderer")) {
        unsigned int megabytes = 0;
        if (glXQueryCurrentRendererIntegerMESA(GLX_RENDERER_VIDEO_MEMORY_MESA, &megabytes))
            return static_cast<int>(megabytes);
    }
    return 0;
}

}  // namespace

std::unique_ptr<WindowSystem> WindowSystem::Open(engine::InputSource& input, std::string& error,
                                                 const engine::WindowSettings& settings) {
    std::unique_ptr<WindowSystem> system(new WindowSystem(input));
    // Hidden until it has a picture: the start-up before the splash's first frame would
    // otherwise show as a black window.
    engine::WindowSettings hidden = settings;
    hidden.hidden = true;
    system->showOnFirstFrame_ = !settings.hidden;
    system->window_ = engine::Window::Open(hidden, &error);
    if (!system->window_) return nullptr;
    system->renderer_ = engine::Renderer::Create(*system->window_, engine::RendererSettings{}, &error);
    if (!system->renderer_) return nullptr;
    system->scene_ = std::make_unique<SceneRenderer>(*system->renderer_);
    engine::DeviceInfo::SetGraphicsMemoryMB(QueryGraphicsMemoryMB());
    system->imgui_.Init(system->window_->Handle(), SDL_GL_GetCurrentContext());
    const glm::ivec2 size = system->window_->DrawableSize();
    system->input_.Push(engine::RawInputEvent::ScreenResize(size.x, size.y));
    engine::Camera::SetScreenSize(size.x, size.y);
    system->reportedSize_ = size;
    return system;
}

WindowSystem::~WindowSystem() {
    imgui_.Shutdown();
}

void WindowSystem::PollInput() {
    const glm::ivec2 windowSize = window_->WindowSize();
    const glm::ivec2 drawable = window_->DrawableSize();
    window_->PollEvents([&](const SDL_Event& event) {
        if (imgui_.ProcessEvent(event)) return;  // the console has the pointer or keyboard
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKQUOTE)
            engine::LogConsole::Main().Toggle();
        translator_.Translate(event, windowSize.x, windowSize.y, drawable.x, drawable.y);
    });
    if (window_->QuitRequested()) engine::Application::Quit();
    // The translator reports a size change with the size from before this frame's events; the
    // size the window has now comes after it, so the layout follows every change for good.
    const glm::ivec2 now = window_->DrawableSize();
    if (now != reportedSize_ && now.x > 0 && now.y > 0) {
        input_.Push(engine::RawInputEvent::ScreenResize(now.x, now.y));
        engine::Camera::SetScreenSize(now.x, now.y);
        reportedSize_ = now;
    }
}

void WindowSystem::Resize(int width, int height) {
    window_->SetSize(width, height);
}

void WindowSystem::Render() {
    if (std::exchange(showOnFirstFrame_, false)) window_->Show();
    const glm::ivec2 drawable = window_->DrawableSize();
    scene_->Build(frame_, drawable.x, drawable.y);
    renderer_->Draw(frame_);
    imgui_.NewFrame();
    engine::DrawLogConsoleWindow(engine::LogConsole::Main());
    imgui_.Render();
    window_->SwapBuffers();
    drewFrame_ = true;
}

bool WindowSystem::SaveScreenshot(const std::string& file, std::string& error) const {
    if (!drewFrame_) {
        error = "no frame was drawn";
        return false;
    }
    return renderer_->SaveScreenshot(file, &error);
}

}  // namespace ringshot
