#pragma once
// The GL renderer: draws a RenderFrame (meshes, particles, 3D labels, then the UI layer)
// into a multisampled frame, shows it in the window's back buffer and keeps it for
// screenshots. Each frame runs a CPU stage (batching, text layout) and a GL stage.
//
// Per frame:   background -> opaque meshes -> blended meshes (far to near) -> particles
//              -> 3D labels -> UI in submission order -> resolve and present.
// Draw calls:  one per mesh used, one for all particles, one or two for all labels,
//              one per UI clip/texture change.

#include "platform/render/BackgroundPass.h"
#include "platform/render/BillboardBatcher.h"
#include "platform/render/BillboardPass.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GlTexture.h"
#include "platform/render/LabelBuilder.h"
#include "platform/render/LabelPass.h"
#include "platform/render/MeshBatcher.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshPass.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/UiBatcher.h"
#include "platform/render/UiPass.h"
#include "platform/render/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct RendererSettings {
    int msaaSamples = 4;  ///< Falls back to fewer (or none) when the driver has less.
    std::vector<FontChoice> fonts = FontLibrary::DefaultChoices();
};

/// What the last Draw did.
struct RenderStats {
    int drawCalls = 0;
    std::size_t meshInstances = 0;
    std::size_t billboards = 0;
    std::size_t labelGlyphs = 0;
    std::size_t uiQuads = 0;
};

class Renderer {
public:
    /// Needs the window's GL context current. Null with a message when shaders fail to build.
    /// A missing font is not fatal: text is skipped and FontError() says what to install.
    static std::unique_ptr<Renderer> Create(Window& window, const RendererSettings& settings = {},
                                            std::string* error = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws the frame and copies it to the window's back buffer; the caller swaps.
    void Draw(const RenderFrame& frame);
    /// Writes the last drawn frame as a PNG. False with a message when it cannot.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr) const;
    /// RGB pixels of the last drawn frame, top row first (size: FrameSize()).
    std::vector<std::uint8_t> ReadPixels() const { return target_.ReadPixels(); }
    glm::ivec2 FrameSize() const { return target_.Size(); }

    MeshLibrary& Meshes() { return *meshes_; }
    const SpriteAtlas& Sprites() const { return sprites_; }
    /// Null when no font could be loaded.
    FontLibrary* Fonts() { return fonts_.get(); }
    const std::string& FontError() const { return fontError_; }

    /// Loads a PNG/JPEG image for UiDrawList::Image. Invalid id with a message on failure.
    TextureId LoadTexture(const std::string& path, std::string* error = nullptr);
    /// Makes a texture from straight-alpha RGBA8 pixels.
    TextureId CreateTexture(int width, int height, const std::uint8_t* rgba);

    int MsaaSamples() const { return target_.Samples(); }
    const RenderStats& LastStats() const { return stats_; }

    /// The CPU stage alone (batching, text layout), for benchmarks of build-and-submit cost.
    void Prepare(const RenderFrame& frame);

private:
    explicit Renderer(Window& window, int msaaSamples);
    bool Init(const RendererSettings& settings, std::string* error);
    const GlTexture* Texture(TextureId id) const;

    Window& window_;
    RenderTarget target_;
    std::unique_ptr<MeshLibrary> meshes_;
    SpriteAtlas sprites_;
    std::unique_ptr<FontLibrary> fonts_;
    std::string fontError_;
    std::unique_ptr<GlTexture> spriteTexture_, glyphTexture_;
    std::vector<std::unique_ptr<GlTexture>> textures_;

    MeshBatcher meshBatcher_;
    BillboardBatcher billboardBatcher_;
    LabelBuilder labelBuilder_;
    UiBatcher uiBatcher_;
    BackgroundPass backgroundPass_;
    MeshPass meshPass_;
    BillboardPass billboardPass_;
    LabelPass labelPass_;
    UiPass uiPass_;

    glm::vec3 cameraPosition_{0.0f}, cameraRight_{1.0f, 0.0f, 0.0f}, cameraUp_{0.0f, 1.0f, 0.0f};
    RenderStats stats_;
};

}  // namespace engine
