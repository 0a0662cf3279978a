/*
 * Rebuilds the renderer's frame description from nothing on each call: first the camera, then
 * meshes, labels, particles and the canvases' UI. The 3D parts are copied from the engine's own
 * lists of live components, while the UI comes from a draw list that is built first and then
 * translated command by command. Nothing is drawn here; the renderer is only asked for meshes made
 * to measure.
 */
#include "SceneRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/ParticleSimulator.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/TextLabel.h"

#include <glm/gtc/matrix_transform.hpp>

namespace ringshot {
namespace {

glm::vec4 Vec(const engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Splits a nine-way anchor into its horizontal part, as VerticalOf does for the vertical one:
// LowerRight gives Right here and Bottom there. UpperCenter has no case here and falls to Center.
engine::TextAlign HorizontalOf(engine::TextAnchor a) {
    switch (a) {
        case engine::TextAnchor::UpperLeft:
        case engine::TextAnchor::MiddleLeft:
        case engine::TextAnchor::LowerLeft:
            return engine::TextAlign::Left;
        case engine::TextAnchor::UpperRight:
        case engine::TextAnchor::MiddleRight:
        case engine::TextAnchor::LowerRight:
            return engine::TextAlign::Right;
        default:
            return engine::TextAlign::Center;
    }
}

engine::TextVerticalAlign VerticalOf(engine::TextAnchor a) {
    switch (a) {
        case engine::TextAnchor::UpperLeft:
        case engine::TextAnchor::UpperCenter:
        case engine::TextAnchor::UpperRight:
            return engine::TextVerticalAlign::Top;
        case engine::TextAnchor::LowerLeft:
        case engine::TextAnchor::LowerCenter:
        case engine::TextAnchor::LowerRight:
            return engine::TextVerticalAlign::Bottom;
        default:
            return engine::TextVerticalAlign::Middle;
    }
}

}  // namespace

// The frame is cleared first because each Add method only appends to it; without that, the last
// frame's objects would be drawn again.
void SceneRenderer::Build(engine::RenderFrame& frame, int width, int height) {
    frame.Clear();
    // The size goes in before the matrices are read, so a projection that depends on the screen's
    // shape uses this frame's size.
    engine::Camera::SetScreenSize(width, height);
    // Without a main camera the view, the projection and the clear colours stay as Clear() left
    // them, and the objects are still added.
    if (engine::Camera* camera = engine::Camera::main()) {
        frame.view = camera->viewMatrix();
        frame.projection = camera->projectionMatrix();
        frame.clearColor = Vec(camera->backgroundColor);
        frame.clearColorBottom = glm::vec4(0.78f, 0.72f, 0.96f, 1.0f);  // a soft lilac towards the bottom
    }
    AddMeshes(frame);
    AddLabels(frame);
    AddParticles(frame);
    AddUi(frame, width, height);
}

void SceneRenderer::AddMeshes(engine::RenderFrame& frame) {
    using engine::PrimitiveMesh;
    // A mesh kind added to PrimitiveMesh needs a case in this switch; without one the instance is
    // still pushed, with its default mesh id.
    for (const engine::MeshRenderer* r : engine::MeshRenderer::All()) {
        engine::MeshInstance instance;
        switch (r->mesh) {
            case PrimitiveMesh::Cube:
                instance.mesh = engine::MeshId::Cube();
                break;
            case PrimitiveMesh::Sphere:
                // The sphere and the ring segment are asked of the renderer's mesh store since
                // they take parameters; the other kinds have fixed ids.
                instance.mesh = renderer_.Meshes().Sphere(14, 9);
                break;
            case PrimitiveMesh::Cylinder:
                instance.mesh = engine::MeshId::Cylinder();
                break;
            case PrimitiveMesh::Capsule:
                instance.mesh = engine::MeshId::Capsule();
                break;
            case PrimitiveMesh::Quad:
                instance.mesh = engine::MeshId::Quad();
                break;
            case PrimitiveMesh::Torus:
                instance.mesh = engine::MeshId::Torus();
                break;
            case PrimitiveMesh::RingSegment:
                // The shape comes from the component's own fields on each frame, so a changed
                // radius or span shows on the next one.
                instance.mesh = renderer_.Meshes().RingSegment(engine::RingSegmentShape{
                    r->innerRadius, r->outerRadius, r->height, r->spanDegrees, r->bevel});
                break;
        }
        instance.material.color = Vec(r->color);
        instance.material.emission = glm::vec3(r->emission.r, r->emission.g, r->emission.b);
        instance.material.metallic = r->metallic;
        instance.material.roughness = r->roughness;
        instance.material.unlit = r->unlit;
        instance.model = r->ModelMatrix();
        frame.meshes.push_back(instance);
    }
}

void SceneRenderer::AddLabels(engine::RenderFrame& frame) {
    for (const engine::TextLabel* l : engine::TextLabel::All()) {
        if (l->text.empty()) continue;
        engine::TextLabel3D label;
        label.text = l->text;
        const engine::Transform& t = l->GetTransform();
        // The offset is in the object's own space, so the label moves and turns with its object.
        label.position = t.TransformPoint(l->offset);
        label.rotation = t.rotation();
        label.facing = l->faceCamera ? engine::LabelFacing::Camera : engine::LabelFacing::Surface;
        label.size = l->size;
        label.color = Vec(l->color);
        label.bold = l->bold;
        label.outlineWidth = l->outlineWidth;
        label.outlineColor = Vec(l->outlineColor);
        label.alwaysOnTop = l->alwaysOnTop;
        frame.labels.push_back(std::move(label));
    }
}

// Flattens the particles of all systems into one list of billboards. The shared simulator holds
// references, not owners, so a system that is gone is skipped.
void SceneRenderer::AddParticles(engine::RenderFrame& frame) {
    for (const auto& ref : engine::ParticleSimulator::Shared().Systems()) {
        const engine::ParticleSystem* system = ref.Get();
        if (!system) continue;
        for (const engine::Particle& p : system->particles()) {
            engine::Billboard b;
            // The position comes through the system, not straight from the particle, because the
            // frame needs world space.
            b.position = system->WorldPosition(p);
            b.size = p.size;
            b.color = Vec(p.color);
            frame.billboards.push_back(b);
        }
    }
}

void SceneRenderer::AddUi(engine::RenderFrame& frame, int width, int height) {
    // The canvas works in screen pixels with y up; the renderer's layer in pixels with y down.
    frame.ui.SetCanvasSize(glm::vec2(static_cast<float>(width), static_cast<float>(height)));
    // The list must be built before its commands are read: the runs, texts and names below are
    // looked up in it by command.
    canvas_.Build();
    const float screenHeight = static_cast<float>(height);
    // A canvas rectangle is placed by its lower edge, a UI one by its upper edge, so the height
    // goes into the flip. On a screen 1000 high, y 100 with height 50 has its top at 150 from
    // below, which gives 1000 - 150 = 850 from above.
    auto flip = [screenHeight](const engine::Rect& r) {
        return engine::UiRect{r.x, screenHeight - (r.y + r.height), r.width, r.height};
    };
    // Commands are passed on in the order the canvas gives them, so whatever lies over something
    // else stays over it.
    for (const engine::CanvasDrawCommand& c : canvas_.Commands()) {
        if (c.kind == engine::CanvasDrawKind::Text) {
            std::string text;
            engine::TextStyle style;
            // The layer takes one style per text, so the runs are joined into one string and the
            // first run's size, colour and weight hold for all of it. A run of size 40 followed by
            // one of size 60 is drawn wholly at 40.
            bool first = true;
            for (const engine::CanvasTextRun& run : canvas_.RunsOf(c)) {
                text += canvas_.TextOf(run);
                if (first) {
                    style.size = run.fontSize;
                    style.color = Vec(run.color);
                    style.bold = run.bold;
                    first = false;
                }
            }
            style.align = HorizontalOf(c.alignment);
            style.verticalAlign = VerticalOf(c.alignment);
            style.wrap = c.wordWrap;
            // The shadow drops by 6% of the command's font size, so 3 pixels at size 50; y grows
            // downwards in this layer.
            style.shadowOffset = glm::vec2(0.0f, c.fontSize * 0.06f);
            // The shadow's alpha follows the text's, so both fade together: text at 0.5 has a
            // shadow at 0.175.
            style.shadowColor = glm::vec4(0.1f, 0.05f, 0.25f, 0.35f * style.color.a);
            frame.ui.Text(flip(c.rect), text, style);
            continue;
        }
        const std::string_view name = canvas_.NameOf(c);
        engine::UiFill fill;
        // An image that is not `filled` keeps the default fill, whatever amount its command holds.
        if (c.filled) {
            fill.amount = c.fillAmount;
            fill.origin = c.fillOrigin;
            fill.clockwise = c.fillClockwise;
            // Radial stands for every method other than the two straight ones.
            fill.mode = c.fillMethod == engine::Image::FillMethod::Horizontal ? engine::UiFillMode::Horizontal
                        : c.fillMethod == engine::Image::FillMethod::Vertical ? engine::UiFillMode::Vertical
                                                                              : engine::UiFillMode::Radial;
        }
        // An image without a sprite name is a plain coloured rectangle. Only this branch hands on
        // the corner radius; a sprite gets a tint and a fill.
        if (name.empty()) {
            engine::UiRectStyle style;
            style.color = Vec(c.color);
            style.cornerRadius = c.cornerRadius;
            style.fill = fill;
            frame.ui.Rect(flip(c.rect), style);
        } else {
            engine::UiImageStyle style;
            style.tint = Vec(c.color);
            style.fill = fill;
            frame.ui.Sprite(flip(c.rect), name, style);
        }
    }
}

}  // namespace ringshot
