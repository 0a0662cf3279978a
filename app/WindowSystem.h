#pragma once
// The windowed half of a run: polls SDL into the input model, draws the scenes every frame,
// overlays the log console, and keeps the last frame for a screenshot.

#include "SceneRenderer.h"
#include "SdlEventTranslator.h"
#include "platform/core/EngineSystem.h"
#include "platform/devtools/ImGuiLayer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <memory>
#include <string>

namespace ringshot {

class WindowSystem : public engine::EngineSystem {
public:
    /// Opens the window and its renderer; null with a message when there is no display.
    /// Input events go to `input`.
    static std::unique_ptr<WindowSystem> Open(engine::InputSource& input, std::string& error,
                                              const engine::WindowSettings& settings = {});
    /// Resizes the window (a script's resize line); the layout follows at the next frames.
    void Resize(int width, int height);
    ~WindowSystem() override;

    void PollInput() override;
    void Render() override;
    bool SaveScreenshot(const std::string& file, std::string& error) const;
    /// Draws before input is polled, so the input model sees this window's size from frame 1.
    int SystemOrder() const override { return -2000; }

private:
    explicit WindowSystem(engine::InputSource& input) : input_(input), translator_(input) {}
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<SceneRenderer> scene_;
    engine::ImGuiLayer imgui_;
    engine::InputSource& input_;
    SdlEventTranslator translator_;
    engine::RenderFrame frame_;
    bool drewFrame_ = false;
    bool showOnFirstFrame_ = false;
    /// The drawable size the input model was last told.
    glm::ivec2 reportedSize_{0, 0};
};

}  // namespace ringshot
