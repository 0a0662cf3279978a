#pragma once
// Turns what the scenes hold (camera, mesh renderers, 3D labels, particles, canvases) into the
// renderer's frame description. Game logic never needs this; only the window does.

#include "platform/render/RenderFrame.h"
#include "platform/ui/CanvasDrawList.h"

namespace engine {
class Renderer;
}

namespace ringshot {

class SceneRenderer {
public:
    explicit SceneRenderer(engine::Renderer& renderer) : renderer_(renderer) {}
    /// Fills `frame` for a drawable of `width` x `height` pixels.
    void Build(engine::RenderFrame& frame, int width, int height);

private:
    void AddMeshes(engine::RenderFrame& frame);
    void AddLabels(engine::RenderFrame& frame);
    void AddParticles(engine::RenderFrame& frame);
    void AddUi(engine::RenderFrame& frame, int width, int height);

    engine::Renderer& renderer_;
    engine::CanvasDrawList canvas_;
};

}  // namespace ringshot
