#pragma once
// Where a frame is drawn: a multisampled framebuffer (4x when the driver allows, none
// otherwise) resolved into a plain one that is shown and kept for screenshots.

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class RenderTarget {
public:
    explicit RenderTarget(int requestedSamples = 4);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// (Re)creates the buffers when the size changed and binds the drawing framebuffer.
    void Begin(glm::ivec2 size);
    /// Resolves the samples and copies the frame to the window's back buffer.
    void Present();
    /// RGB pixels of the last presented frame, top row first.
    std::vector<std::uint8_t> ReadPixels() const;

    glm::ivec2 Size() const { return size_; }
    /// Samples per pixel actually in use (0 when multisampling was unavailable).
    int Samples() const { return samples_; }

private:
    void Create(glm::ivec2 size);
    void Destroy();
    bool CreateMultisampled(int samples);

    int requestedSamples_;
    int samples_ = 0;
    glm::ivec2 size_{0, 0};
    GLuint msaaFramebuffer_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    GLuint resolveFramebuffer_ = 0, resolveColor_ = 0, resolveDepth_ = 0;
};

}  // namespace engine
