#pragma once
// The web build's window system: the page's canvas and WebGL 2 renderer, drawn every frame,
// with the page's input (platform/web/WebInput) feeding the engine. The desktop's counterpart
// is app/WindowSystem (SDL2, plus the log console overlay, which the page goes without).

#include "SceneRenderer.h"
#include "platform/core/EngineSystem.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <memory>
#include <string>

namespace engine {
class InputSource;
}

namespace ringshot {

class WebWindowSystem : public engine::EngineSystem {
public:
    /// Null with a message when the browser has no WebGL 2 or the shaders do not build.
    static std::unique_ptr<WebWindowSystem> Open(engine::InputSource& input, std::string& error);

    void PollInput() override;
    void Render() override;
    /// Before input is polled, so the input model sees the canvas's size from frame 1.
    int SystemOrder() const override { return -2000; }

    /// Seconds the last frame spent building and submitting its draw (the GL calls included).
    double LastRenderSeconds() const { return lastRenderSeconds_; }
    /// Frames go undrawn (the page's `nodraw`: the frame figure without the browser's raster
    /// work on the same cores, bench/README.md).
    void SkipDrawing() { drawing_ = false; }

private:
    explicit WebWindowSystem(engine::InputSource& input) : input_(input) {}
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<SceneRenderer> scene_;
    engine::InputSource& input_;
    engine::RenderFrame frame_;
    glm::ivec2 reportedSize_{0, 0};
    double lastRenderSeconds_ = 0.0;
    bool drawing_ = true;
};

}  // namespace ringshot
