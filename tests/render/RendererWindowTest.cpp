// The renderer in a real window (Xvfb when there is no display): what reaches the pixels.

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "tests/render/XvfbServer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
namespace {

// Channels are ints holding 0 to 255, so a difference between two colours can go below zero before
// abs is taken.
struct Rgb {
    int r = 0, g = 0, b = 0;
    // The weights add up to 1000, so white gives 255 and black 0. The division truncates: pure
    // green gives 587 * 255 / 1000 = 149.
    int Luma() const { return (299 * r + 587 * g + 114 * b) / 1000; }
    // Sums the three channel differences, from 0 for equal colours to 765 for black against white.
    // A tolerance of 6 thus allows 2 per channel, or 6 in a single one.
    int DistanceTo(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Adding 0.5 before the cast rounds to the nearest step instead of down. Alpha is dropped and
// nothing is clamped, so channels are expected in 0 to 1. The suite background becomes rgb(51,
// 140, 217).
Rgb ToRgb(glm::vec4 c) {
    return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
            static_cast<int>(c.b * 255.0f + 0.5f)};
}

// One window and renderer for the whole suite: opening a GL context costs more than a test.
class RendererWindowTest : public ::testing::Test {
protected:
    // Runs once before the first test. A failure here does not fail the suite: it leaves renderer_
    // null and a text in skipReason_, which SetUp turns into a skip. The order matters, as the
    // window needs a display and the renderer needs the window.
    static void SetUpTestSuite() {
        std::string reason;
        if (!test::XvfbServer::EnsureDisplay(&reason)) {
            skipReason_ = reason;
            return;
        }
        WindowSettings settings;
        settings.title = "ringshot_render_tests";
        settings.vsync = false;
        // release() takes the window away from its smart pointer, so no destructor runs when the
        // suite ends.
        window_ = Window::Open(settings, &reason).release();
        if (!window_) {
            skipReason_ = "no display could be opened: " + reason;
            return;
        }
        renderer_ = Renderer::Create(*window_, {}, &reason).release();
        if (!renderer_) skipReason_ = "the renderer could not start: " + reason;
    }
    // The window and renderer live until the process ends: closing the display unloads the
    // GL driver, whose leftover allocations LeakSanitizer could then no longer attribute.
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so the code below, which dereferences window_, runs only
        // when both window and renderer exist.
        if (!renderer_) GTEST_SKIP() << skipReason_;
        frame_ = RenderFrame{};
        frame_.clearColor = kBackground;
        // The camera stands 4 units from the origin on the -Z side, so faces pointing to -Z are
        // the ones it sees.
        frame_.view = glm::lookAt(glm::vec3(0, 0, -4), glm::vec3(0), glm::vec3(0, 1, 0));
        const glm::vec2 size = window_->DrawableSize();
        // The aspect ratio comes from the drawable size, so shapes keep their proportions whatever
        // size the window really got.
        frame_.projection = glm::perspective(glm::radians(50.0f), size.x / size.y, 0.1f, 50.0f);
    }

    // Call this before any of the pixel helpers. It refreshes pixels_ and size_ together, because
    // Pixel works out its offsets in the first from the second.
    void Draw() {
        renderer_->Draw(frame_);
        window_->SwapBuffers();
        pixels_ = renderer_->ReadPixels();
        size_ = renderer_->FrameSize();
    }
    Rgb Pixel(int x, int y) const {
        // Rows are packed with three bytes per pixel and no padding, top row first. In a frame 540
        // wide, pixel (2, 2) starts at (2 * 540 + 2) * 3 = 3246. Callers must keep x and y inside
        // size_.
        const std::size_t i = (static_cast<std::size_t>(y) * size_.x + x) * 3;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // A point of the 2D layer (reference pixels) in frame pixels.
    Rgb UiPixel(float x, float y) const {
        // The scale follows the frame that was read back. With a 540x960 canvas and a 1080x1920
        // frame it is 2, so the point (186, 802) reads pixel (372, 1604).
        const glm::vec2 scale = glm::vec2(size_) / frame_.ui.CanvasSize();
        return Pixel(static_cast<int>(x * scale.x), static_cast<int>(y * scale.y));
    }
    // Where a world point lands on the frame.
    Rgb WorldPixel(glm::vec3 world) const {
        const glm::vec4 clip = frame_.projection * frame_.view * glm::vec4(world, 1.0f);
        // The divide by w brings the point to -1..1 on both axes. The world point must lie in
        // front of the camera and inside the view, or the pixel lookup leaves the buffer.
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * size_.x);
        // Normalized y points up while rows count down, hence the flip: y = 1 lands on row 0 and y
        // = 0 on the middle row.
        const int y = static_cast<int>((0.5f - ndc.y * 0.5f) * size_.y);
        return Pixel(x, y);
    }

    static inline const glm::vec4 kBackground{0.20f, 0.55f, 0.85f, 1.0f};
    static inline Window* window_ = nullptr;
    static inline Renderer* renderer_ = nullptr;
    static inline std::string skipReason_;
    RenderFrame frame_;
    std::vector<std::uint8_t> pixels_;
    glm::ivec2 size_{0, 0};
};

TEST_F(RendererWindowTest, DrawsBackgroundLitCubeAndCaptionedButtonAndSavesTheScreenshot) {
    // A cube turned 45 degrees shows two side faces; light travelling along +X lights the left one.
    const glm::mat4 model = glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0));
    frame_.meshes.push_back({MeshId::Cube(), Material::Lit({0.95f, 0.55f, 0.25f, 1.0f}, 0.8f), model});
    // The turned -Z face has the normal (-0.71, 0, -0.71), whose dot product with this direction
    // is about -0.88, so it meets the light. The +X face has (0.71, 0, -0.71) and about +0.53, so
    // it is turned away.
    frame_.light.direction = glm::vec3(1.0f, -0.1f, 0.25f);
    const glm::vec4 green(0.20f, 0.72f, 0.35f, 1.0f);
    // Covers x 170 to 370 and y 760 to 844. The fill is later read at (186, 802), halfway down and
    // 16 units in from the left edge.
    frame_.ui.Rect({170, 760, 200, 84}, green, 24);
    TextStyle caption;
    caption.size = 44.0f;
    caption.bold = true;
    caption.color = glm::vec4(1.0f);
    frame_.ui.Text({170, 760, 200, 84}, "PLAY", caption);
    Draw();

    const Rgb background = ToRgb(kBackground);
    // Two opposite corners, each two pixels in from the edge, show that the clear colour reached
    // the whole extent of the frame.
    EXPECT_LE(Pixel(2, 2).DistanceTo(background), 6) << Pixel(2, 2);
    EXPECT_LE(Pixel(size_.x - 3, size_.y - 3).DistanceTo(background), 6) << Pixel(size_.x - 3, size_.y - 3);

    // Turned 45 degrees, the local -Z face looks at the camera from the left (towards the
    // light) and the local +X face from the right (away from it).
    const Rgb lit = WorldPixel(glm::vec3(model * glm::vec4(0.0f, 0.0f, -0.5f, 1.0f)));
    const Rgb shaded = WorldPixel(glm::vec3(model * glm::vec4(0.5f, 0.0f, 0.0f, 1.0f)));
    // The margin of 40 asks for a plain difference in lighting, more than rounding or dithering
    // could give.
    EXPECT_GT(lit.Luma(), shaded.Luma() + 40) << "lit " << lit << ", shaded " << shaded;
    EXPECT_GT(lit.r, lit.b) << "the cube keeps its orange colour: " << lit;
    EXPECT_GT(lit.DistanceTo(background), 60) << lit;
    // The background has a luma of 122, so a missing dark face could still pass the brightness
    // comparison. This check makes sure a face is really there.
    EXPECT_GT(shaded.DistanceTo(background), 60) << shaded;

    // Button fill near its left end, away from the caption; the caption differs from it.
    const Rgb fill = UiPixel(186, 802);
    EXPECT_LE(fill.DistanceTo(ToRgb(green)), 6) << fill;
    // The loop takes one sample per reference unit, 140 * 60 = 8400 in all. White is 441 away from
    // the green fill, so a distance above 90 also counts soft glyph edges, while the white test
    // counts only the solid inside of the strokes.
    int captionPixels = 0, whitePixels = 0;
    for (int y = 772; y < 832; ++y) {
        for (int x = 200; x < 340; ++x) {
            const Rgb p = UiPixel(static_cast<float>(x), static_cast<float>(y));
            if (p.DistanceTo(fill) > 90) ++captionPixels;
            if (p.r > 235 && p.g > 235 && p.b > 235) ++whitePixels;
        }
    }
    EXPECT_GT(captionPixels, 400) << "the caption shows on the button";
    EXPECT_GT(whitePixels, 200) << "the caption is white";

    const std::string path = std::string(RINGSHOT_RENDER_OUTPUT_DIR) + "/render_window_test.png";
    // Removes the picture of an earlier run, which could otherwise be loaded below as if it were
    // new. A file that does not exist is no error here.
    std::filesystem::remove(path);
    std::string error;
    ASSERT_TRUE(renderer_->SaveScreenshot(path, &error)) << error;
    int width = 0, height = 0, channels = 0;
    // The last argument asks for three channels in memory; `channels` receives the number stored
    // in the file.
    stbi_uc* png = stbi_load(path.c_str(), &width, &height, &channels, 3);
    // Has to be an ASSERT, since the pixel reads below would dereference the null pointer.
    ASSERT_NE(png, nullptr) << path;
    EXPECT_EQ(width, size_.x);
    EXPECT_EQ(height, size_.y);
    // The file holds the frame, top row first.
    const int y = static_cast<int>(802.0f * size_.y / 960.0f),
              x = static_cast<int>(186.0f * size_.x / 540.0f);
    // Same packed layout as in Pixel, applied to the decoded file, at the point where the button
    // fill was read from the frame.
    const stbi_uc* p = png + (static_cast<std::size_t>(y) * width + x) * 3;
    EXPECT_LE((Rgb{p[0], p[1], p[2]}).DistanceTo(fill), 3);
    stbi_image_free(png);
}

// Cubes and spheres are submitted alternately and the cubes cycle through three colours. Two draw
// calls for 600 instances are possible only if grouping goes by mesh, not by neighbours in the
// list or by colour.
TEST_F(RendererWindowTest, InstancesOfOneMeshShareOneDrawCallWhateverTheirColours) {
    for (int i = 0; i < 300; ++i) {
        // A grid of 20 columns and 15 rows; the integer division i / 20 gives the row. The last
        // one, i = 299, sits in column 19, row 14, at (1.35, 1.1).
        const float x = static_cast<float>(i % 20) * 0.15f - 1.5f,
                    y = static_cast<float>(i / 20) * 0.15f - 1.0f;
        const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {x, y, 0.0f}), glm::vec3(0.1f));
        // The comparisons turn into 0 or 1, so i = 4 gives pure green: {0, 1, 0, 1}.
        frame_.meshes.push_back(
            {MeshId::Cube(), Material::Lit({i % 3 == 0, i % 3 == 1, i % 3 == 2, 1.0f}), model});
        // The translation is applied inside the model's 0.1 scale, so -1 moves the sphere only 0.1
        // world units towards the camera.
        frame_.meshes.push_back({MeshId::Sphere(), Material::Unlit({1.0f, 1.0f, 1.0f, 1.0f}),
                                 glm::translate(model, {0.0f, 0.0f, -1.0f})});
    }
    Draw();
    EXPECT_EQ(renderer_->LastStats().drawCalls, 2);
    EXPECT_EQ(renderer_->LastStats().meshInstances, 600u);
}

TEST_F(RendererWindowTest, HalfTransparentMeshBlendsWithWhatIsBehind) {
    // A red quad at half alpha over the blue background: a mix of both.
    const glm::mat4 big = glm::scale(glm::mat4(1.0f), glm::vec3(3.0f));
    frame_.meshes.push_back({MeshId::Quad(), Material::Unlit({1.0f, 0.0f, 0.0f, 0.5f}), big});
    Draw();
    const Rgb centre = Pixel(size_.x / 2, size_.y / 2);
    // Half of each colour gives rgb(153, 70, 108). An opaque quad would read pure red and a
    // missing one the background, both far outside the tolerance.
    const Rgb expected = ToRgb(glm::mix(kBackground, glm::vec4(1, 0, 0, 1), 0.5f));
    EXPECT_LE(centre.DistanceTo(expected), 8) << centre << " expected " << expected;
}

TEST_F(RendererWindowTest, UiFillsClipAndSpritesFollowSubmissionOrder) {
    const glm::vec4 red(0.9f, 0.1f, 0.1f, 1.0f), white(1.0f);
    UiRectStyle half;
    half.color = red;
    // Half of the 200 wide bar is filled, x 20 to 120. The probes at 60 and 180 sit well inside
    // either half.
    half.fill = {UiFillMode::Horizontal, 0.5f};
    frame_.ui.Rect({20, 20, 200, 40}, half);
    // This square is centred on (350, 70). Three of its quarters are probed, so a wrong start or a
    // wrong direction shows up as red in another quarter.
    UiRectStyle quarter;
    quarter.color = red;
    quarter.fill = {UiFillMode::Radial, 0.25f, 2, true};  // Clockwise from 12 o'clock: the top-right quarter.
    frame_.ui.Rect({300, 20, 100, 100}, quarter);
    // Centred on (470, 70), with both the start and the direction changed from the square before
    // it.
    UiRectStyle backwards = quarter;
    backwards.fill = {UiFillMode::Radial, 0.25f, 0, false};  // Anticlockwise from 6 o'clock: bottom right.
    frame_.ui.Rect({420, 20, 100, 100}, backwards);
    UiRectStyle fromRight = half;
    // With origin 1 the fill grows from the right edge and covers x 120 to 220, so the same two
    // columns swap their expected colours.
    fromRight.fill.origin = 1;
    frame_.ui.Rect({20, 120, 200, 40}, fromRight);
    // The clip ends at x 70 and y 250. The probe at (150, 220) is inside the rectangle but outside
    // the clip.
    frame_.ui.PushClip({20, 200, 50, 50});
    frame_.ui.Rect({20, 200, 200, 100}, white);  // Only its clipped corner shows.
    frame_.ui.PopClip();
    frame_.ui.Rect({20, 400, 100, 100}, red);
    // Lies wholly inside the red square, so (70, 450) is covered by both and (25, 405) by red
    // alone. Drawing in the wrong order would hide the white.
    frame_.ui.Rect({40, 420, 60, 60}, white);  // Later command covers the earlier one.
    frame_.ui.Sprite({300, 400, 128, 128}, "coin");
    frame_.ui.Sprite({300, 600, 64, 64}, "no-such-sprite");
    Draw();

    const Rgb background = ToRgb(kBackground);
    EXPECT_LE(UiPixel(60, 40).DistanceTo(ToRgb(red)), 6) << "filled half";
    EXPECT_LE(UiPixel(180, 40).DistanceTo(background), 6) << "unfilled half";
    EXPECT_LE(UiPixel(380, 40).DistanceTo(ToRgb(red)), 6) << "radial: top right";
    EXPECT_LE(UiPixel(320, 100).DistanceTo(background), 6) << "radial: bottom left";
    EXPECT_LE(UiPixel(320, 40).DistanceTo(background), 6) << "radial: top left";
    EXPECT_LE(UiPixel(500, 100).DistanceTo(ToRgb(red)), 6) << "anticlockwise: bottom right";
    EXPECT_LE(UiPixel(440, 100).DistanceTo(background), 6) << "anticlockwise: bottom left";
    EXPECT_LE(UiPixel(500, 40).DistanceTo(background), 6) << "anticlockwise: top right";
    EXPECT_LE(UiPixel(180, 140).DistanceTo(ToRgb(red)), 6) << "from the right";
    EXPECT_LE(UiPixel(60, 140).DistanceTo(background), 6) << "from the right: left half empty";
    EXPECT_LE(UiPixel(40, 220).DistanceTo(ToRgb(white)), 6) << "inside the clip";
    EXPECT_LE(UiPixel(150, 220).DistanceTo(background), 6) << "outside the clip";
    EXPECT_LE(UiPixel(70, 450).DistanceTo(ToRgb(white)), 6) << "drawn last, on top";
    EXPECT_LE(UiPixel(25, 405).DistanceTo(ToRgb(red)), 6);
    const Rgb coin = UiPixel(364, 500);  // Lower face of the coin, below the star.
    // Painted artwork has no single exact colour, so only the bounds of a gold tone are checked.
    EXPECT_GT(coin.r, 200) << coin;
    EXPECT_GT(coin.g, 120) << coin;
    EXPECT_LT(coin.b, 100) << coin;
    EXPECT_LE(UiPixel(332, 632).DistanceTo(background), 6) << "an unknown sprite draws nothing";
}

TEST_F(RendererWindowTest, LabelsAndParticlesShowInTheWorld) {
    // A dark clear colour, so that the count of bright pixels below can come only from the label.
    frame_.clearColor = glm::vec4(0.1f, 0.1f, 0.15f, 1.0f);
    TextLabel3D label;
    label.text = "88";
    label.position = glm::vec3(0.0f, 0.5f, 0.0f);
    label.size = 1.0f;
    frame_.labels.push_back(label);
    Billboard glow;
    glow.position = glm::vec3(0.0f, -1.0f, 0.0f);
    glow.size = 0.8f;
    glow.color = glm::vec4(1.0f, 0.8f, 0.2f, 1.0f);
    // Additive light is added to what lies behind it, so the check below asks for a rise in red
    // over the background and not for an exact colour.
    glow.additive = true;
    frame_.billboards.push_back(glow);
    Draw();
    const Rgb background = ToRgb(frame_.clearColor);
    int bright = 0;
    const int cx = size_.x / 2;
    for (int x = cx - 60; x < cx + 60; ++x) {
        for (int dy = -30; dy < 30; ++dy) {
            // Projects the label's position as WorldPixel does, but keeps the row so that dy can
            // move around it. The scan covers 120 by 60 frame pixels.
            const glm::vec4 clip = frame_.projection * frame_.view * glm::vec4(0.0f, 0.5f, 0.0f, 1.0f);
            const int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * size_.y) + dy;
            if (Pixel(x, y).Luma() > 200) ++bright;
        }
    }
    EXPECT_GT(bright, 200) << "white label glyphs";
    const Rgb spark = WorldPixel({0.0f, -1.0f, 0.0f});
    EXPECT_GT(spark.r, background.r + 100) << spark;
    EXPECT_EQ(renderer_->LastStats().billboards, 1u);
}

TEST_F(RendererWindowTest, LoadedImagesDrawAndBrokenFilesAreReported) {
    // A 2x1 image: green on the left, half-transparent red on the right.
    const std::uint8_t pixels[] = {0, 255, 0, 255, 255, 0, 0, 128};
    const std::string path = std::string(RINGSHOT_RENDER_OUTPUT_DIR) + "/render_test_image.png";
    // The last argument is the row stride in bytes: 2 pixels of 4 channels.
    ASSERT_TRUE(stbi_write_png(path.c_str(), 2, 1, 4, pixels, 8));
    std::string error;
    const TextureId image = renderer_->LoadTexture(path, &error);
    ASSERT_TRUE(image.Valid()) << error;
    // The same error string is passed again, and the check after this wants it to name the file
    // that failed.
    EXPECT_FALSE(
        renderer_->LoadTexture(std::string(RINGSHOT_RENDER_OUTPUT_DIR) + "/missing.png", &error).Valid());
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;

    // Each texel stretches over 100 units, with centres at x 150 and 250. The probes at 120 and
    // 280 lie outside these centres, away from any blend between the two.
    frame_.ui.Image({100, 100, 200, 100}, image);
    UiRectStyle rising;
    rising.color = glm::vec4(1.0f);
    // The rectangle spans y 300 to 500, so a quarter from the bottom fills 450 to 500.
    rising.fill = {UiFillMode::Vertical, 0.25f, 0, true};  // From the bottom.
    frame_.ui.Rect({100, 300, 50, 200}, rising);
    Draw();
    const Rgb left = UiPixel(120, 150), right = UiPixel(280, 150);
    EXPECT_LE(left.DistanceTo({0, 255, 0}), 12) << left;
    // An alpha byte of 128 is 128 / 255, slightly over one half; the mix gives rgb(153, 70, 108).
    const Rgb halfRed = ToRgb(glm::mix(kBackground, glm::vec4(1, 0, 0, 1), 128.0f / 255.0f));
    EXPECT_LE(right.DistanceTo(halfRed), 12) << right << " expected " << halfRed;
    EXPECT_LE(UiPixel(125, 480).DistanceTo({255, 255, 255}), 6) << "filled bottom quarter";
    EXPECT_LE(UiPixel(125, 320).DistanceTo(ToRgb(kBackground)), 6) << "empty top";
}

TEST_F(RendererWindowTest, DrawsWithoutMultisamplingWhenAskedOrUnavailable) {
    RendererSettings settings;
    settings.msaaSamples = 0;
    std::string error;
    // A second renderer on the same window. The shared one draws again afterwards, so the two must
    // be able to live side by side.
    auto plain = Renderer::Create(*window_, settings, &error);
    ASSERT_NE(plain, nullptr) << error;
    frame_.ui.Rect({0, 0, 540, 480}, glm::vec4(1, 1, 0, 1));
    plain->Draw(frame_);
    EXPECT_EQ(plain->MsaaSamples(), 0);
    // Draw() works on renderer_, so the pixels and size of this renderer are stored by hand for
    // UiPixel to read.
    pixels_ = plain->ReadPixels();
    size_ = plain->FrameSize();
    EXPECT_LE(UiPixel(10, 10).DistanceTo({255, 255, 0}), 3);
    EXPECT_LE(UiPixel(10, 900).DistanceTo(ToRgb(kBackground)), 3);
    renderer_->Draw(frame_);
    EXPECT_GT(renderer_->MsaaSamples(), 0) << "llvmpipe and GPUs offer 4x";
}

TEST_F(RendererWindowTest, ClosingTheWindowIsAQuitRequestTheCallerSees) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // Addresses the event to this window by its id. SDL copies the event into its queue, so the
    // local variable may go out of scope.
    close.window.windowID = SDL_GetWindowID(window_->Handle());
    SDL_PushEvent(&close);
    int seen = 0;
    // The close event must do two things: reach the caller's handler exactly once and set the
    // window's own quit flag.
    window_->PollEvents([&](const SDL_Event& event) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) ++seen;
    });
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(window_->QuitRequested());
}

TEST_F(RendererWindowTest, ScreenshotToAnUnwritablePlaceFailsWithAMessage) {
    // Draws a frame first, so that the folder is the reason for the failure and not a lack of
    // pixels.
    Draw();
    std::string error;
    EXPECT_FALSE(renderer_->SaveScreenshot("/nonexistent-folder/shot.png", &error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
