/*
 * Turns a RenderFrame into a picture in the window's back buffer. Prepare batches the frame and
 * lays out its text on the CPU; Draw calls it, then sets the GL state for each pass and runs them
 * from the background up to the UI before presenting. The passes depend on the blend, depth and
 * culling state set just before them, so moving one means moving its state too. Init creates the
 * shared meshes, sprites and glyph texture that Draw dereferences without checking.
 */
#include "platform/render/Renderer.h"

#include <stb_image.h>
#include <stb_image_write.h>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

Renderer::Renderer(Window& window, int msaaSamples) : window_(window), target_(msaaSamples) {}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create(Window& window, const RendererSettings& settings,
                                           std::string* error) {
    // The constructor is private, which std::make_unique cannot reach, hence the plain new. If
    // Init fails, the unique_ptr destroys the half-built renderer.
    std::unique_ptr<Renderer> renderer(new Renderer(window, settings.msaaSamples));
    if (!renderer->Init(settings, error)) return nullptr;
    return renderer;
}

bool Renderer::Init(const RendererSettings& settings, std::string* error) {
    if (!backgroundPass_.Init(error) || !meshPass_.Init(error) || !billboardPass_.Init(error) ||
        !labelPass_.Init(error) || !uiPass_.Init(error))
        return false;
    meshes_ = std::make_unique<MeshLibrary>();
    sprites_ = SpriteAtlas::CreateDefault();
    spriteTexture_ = std::make_unique<GlTexture>(sprites_.Width(), sprites_.Height(),
                                                 GlTexture::Format::Rgba8, sprites_.Pixels(), true);
    // A null result is not an error here: fontError_ keeps the message and the 1x1 atlas takes the
    // place of the real one, so glyphTexture_ exists either way.
    fonts_ = FontLibrary::Create(settings.fonts, &fontError_);
    GlyphAtlas emptyAtlas(1, 1);
    const GlyphAtlas& atlas = fonts_ ? fonts_->Atlas() : emptyAtlas;
    // Runs before the texture is created, so glyphs baked here are part of the first upload.
    // Clearing the dirty flag afterwards spares the first Draw from sending them again.
    if (fonts_) fonts_->Prebake();
    glyphTexture_ =
        std::make_unique<GlTexture>(atlas.Width(), atlas.Height(), GlTexture::Format::R8, atlas.Pixels());
    if (fonts_) fonts_->Atlas().ClearDirty();
    return true;
}

void Renderer::Prepare(const RenderFrame& frame) {
    // Camera placement and axes from the inverse view matrix.
    const glm::mat4 cameraToWorld = glm::inverse(frame.view);
    // In the inverse view matrix, column 3 is the camera's position and columns 0 and 1 are its
    // right and up axes in the world. Normalizing removes any scale in the view.
    cameraPosition_ = glm::vec3(cameraToWorld[3]);
    cameraRight_ = glm::normalize(glm::vec3(cameraToWorld[0]));
    cameraUp_ = glm::normalize(glm::vec3(cameraToWorld[1]));

    meshBatcher_.Build(frame.meshes, cameraPosition_);
    billboardBatcher_.Build(frame.billboards, sprites_, cameraPosition_);
    labelBuilder_.Build(frame.labels, fonts_.get(), cameraRight_, cameraUp_);
    uiBatcher_.Build(frame.ui, sprites_, fonts_.get());
}

void Renderer::Draw(const RenderFrame& frame) {
    Prepare(frame);
    // New glyphs were baked by the layout: refresh the GPU copy before drawing them.
    if (fonts_ && fonts_->Atlas().Dirty()) {
        glyphTexture_->Update(fonts_->Atlas().Pixels());
        fonts_->Atlas().ClearDirty();
    }

    stats_ = RenderStats{};
    const glm::ivec2 size = window_.DrawableSize();
    target_.Begin(size);
    backgroundPass_.Draw(frame.clearColor, frame.clearColorBottom);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // Left-handed: outward faces wind clockwise on screen.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    // One upload serves both the opaque and the blended mesh draws below.
    meshPass_.Upload(meshBatcher_);
    stats_.drawCalls += meshPass_.Draw(meshBatcher_, *meshes_, frame, cameraPosition_, false);

    glEnable(GL_BLEND);
    // Mesh colours are not premultiplied, so alpha has its own factors. Alpha 0.5 over an opaque
    // pixel gives 0.5 + 1 * 0.5 = 1; with GL_SRC_ALPHA for alpha too it would drop to 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended meshes are still hidden by nearer opaque ones, but leave no depth of their own, so
    // particles and labels behind them are not cut away.
    glDepthMask(GL_FALSE);
    stats_.drawCalls += meshPass_.Draw(meshBatcher_, *meshes_, frame, cameraPosition_, true);

    // Particles and labels are premultiplied.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // From here on, quads show whichever way they wind.
    glDisable(GL_CULL_FACE);
    const glm::mat4 viewProjection = frame.projection * frame.view;
    stats_.drawCalls +=
        billboardPass_.Draw(billboardBatcher_, *spriteTexture_, viewProjection, cameraRight_, cameraUp_);
    stats_.drawCalls += labelPass_.Draw(labelBuilder_, *glyphTexture_, viewProjection);

    glDisable(GL_DEPTH_TEST);
    stats_.drawCalls += uiPass_.Draw(uiBatcher_, frame.ui.CanvasSize(), target_.Size(), *glyphTexture_,
                                     *spriteTexture_, [this](TextureId id) { return Texture(id); });
    // Clearing depth obeys this mask, so leaving it off would carry old depth into the next frame.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    target_.Present();
    stats_.meshInstances = meshBatcher_.Instances().size();
    stats_.billboards = billboardBatcher_.Instances().size();
    stats_.labelGlyphs = labelBuilder_.Glyphs().size();
    stats_.uiQuads = uiBatcher_.Quads().size();
}

// ReadPixels is empty until the first Draw has created the framebuffers. Its rows are tightly
// packed, hence the stride of width * 3.
bool Renderer::SaveScreenshot(const std::string& path, std::string* error) const {
    const glm::ivec2 size = target_.Size();
    const std::vector<std::uint8_t> rgb = target_.ReadPixels();
    if (rgb.empty()) {
        if (error) *error = "no frame has been drawn yet";
        return false;
    }
    if (!stbi_write_png(path.c_str(), size.x, size.y, 3, rgb.data(), size.x * 3)) {
        if (error) *error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

TextureId Renderer::LoadTexture(const std::string& path, std::string* error) {
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb_image return RGBA whatever channels the file has, which is the layout
    // CreateTexture reads.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        if (error) *error = "cannot load image '" + path + "': " + stbi_failure_reason();
        return {};
    }
    const TextureId id = CreateTexture(width, height, pixels);
    stbi_image_free(pixels);
    return id;
}

// Expects width * height * 4 bytes and works on a copy, so the caller's pixels are not changed and
// can be freed afterwards. Bad sizes or null pixels give an unset id.
TextureId Renderer::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return {};
    // The UI blends premultiplied colours.
    std::vector<std::uint8_t> premultiplied(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    // Adding 127 rounds to the nearest value: colour 201 at alpha 128 is 100.9 and becomes 101,
    // where plain division would give 100. Alpha itself is unchanged.
    for (std::size_t i = 0; i < premultiplied.size(); i += 4) {
        const unsigned alpha = premultiplied[i + 3];
        for (int c = 0; c < 3; ++c)
            premultiplied[i + c] = static_cast<std::uint8_t>((premultiplied[i + c] * alpha + 127) / 255);
    }
    textures_.push_back(
        std::make_unique<GlTexture>(width, height, GlTexture::Format::Rgba8, premultiplied.data(), true));
    return TextureId{static_cast<std::uint32_t>(textures_.size())};
}

// Ids are one above the index, as in MeshLibrary. An unset or unknown id gives null, which the UI
// pass receives through the callback in Draw.
const GlTexture* Renderer::Texture(TextureId id) const {
    if (!id.Valid() || id.value > textures_.size()) return nullptr;
    return textures_[id.value - 1].get();
}

}  // namespace engine
