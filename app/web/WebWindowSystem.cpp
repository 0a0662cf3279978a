/*
 * Opens the page's window, renderer and scene renderer, then serves two steps of a frame: polling,
 * which passes on size changes, and drawing, which is timed. Open and PollInput share
 * reportedSize_, the size last told to both the input source and the camera, so an unchanged size
 * is not sent again.
 */
#include "app/web/WebWindowSystem.h"

#include "platform/input/InputSource.h"
#include "platform/input/RawInputEvent.h"
#include "platform/scene/Camera.h"

#include <emscripten.h>

namespace ringshot {

std::unique_ptr<WebWindowSystem> WebWindowSystem::Open(engine::InputSource& input, std::string& error) {
    std::unique_ptr<WebWindowSystem> system(new WebWindowSystem(input));
    system->window_ = engine::Window::Open(engine::WindowSettings{}, &error);
    if (!system->window_) return nullptr;
    system->renderer_ = engine::Renderer::Create(*system->window_, engine::RendererSettings{}, &error);
    if (!system->renderer_) return nullptr;
    system->scene_ = std::make_unique<SceneRenderer>(*system->renderer_);
    const glm::ivec2 size = system->window_->DrawableSize();
    input.Push(engine::RawInputEvent::ScreenResize(size.x, size.y));
    engine::Camera::SetScreenSize(size.x, size.y);
    system->reportedSize_ = size;
    return system;
}

void WebWindowSystem::PollInput() {
    window_->PollEvents();
    const glm::ivec2 now = window_->DrawableSize();
    // A canvas with a zero side is not reported; the last usable size stands until both sides are
    // positive again.
    if (now != reportedSize_ && now.x > 0 && now.y > 0) {
        input_.Push(engine::RawInputEvent::ScreenResize(now.x, now.y));
        engine::Camera::SetScreenSize(now.x, now.y);
        reportedSize_ = now;
    }
}

void WebWindowSystem::Render() {
    // Returns before the timing, so with drawing off from the start lastRenderSeconds_ stays 0.
    if (!drawing_) return;
    const double start = emscripten_get_now();
    const glm::ivec2 drawable = window_->DrawableSize();
    scene_->Build(frame_, drawable.x, drawable.y);
    renderer_->Draw(frame_);
    window_->SwapBuffers();
    lastRenderSeconds_ = (emscripten_get_now() - start) / 1000.0;
}

}  // namespace ringshot
