#pragma once
// A vertex buffer refilled every frame (per-instance data). Rotates through a few GL buffers
// so an upload never waits for draws still reading the previous frame's data, and keeps
// their storage (re-allocating every frame costs page faults in software drivers).

#include <epoxy/gl.h>

#include <cstddef>

namespace engine {

class GlStreamBuffer {
public:
    GlStreamBuffer();
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    /// Replaces the contents; leaves the buffer bound to GL_ARRAY_BUFFER.
    void Upload(const void* data, std::size_t bytes);
    void Bind() const { glBindBuffer(GL_ARRAY_BUFFER, buffers_[current_]); }
    /// Points `vec4Count` per-instance vec4 attributes, from `firstLocation` on, at the records
    /// of `stride` bytes starting with record `firstRecord` (in the bound vertex array).
    void BindInstanceAttributes(GLuint firstLocation, int vec4Count, std::size_t stride,
                                std::size_t firstRecord) const;

private:
    static constexpr int kRing = 3;
    GLuint buffers_[kRing] = {};
    std::size_t capacity_[kRing] = {};
    int current_ = 0;
};

}  // namespace engine
