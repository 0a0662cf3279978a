/*
 * Holds the offscreen framebuffers of one frame. Begin creates or reuses them and binds the one to
 * draw into; Present resolves the samples into a plain framebuffer and copies that to the window.
 * ReadPixels reads the plain one, so it sees a multisampled frame only after Present. When
 * samples_ is 0, drawing goes straight into the plain framebuffer. Every GL step, the destructor's
 * included, needs the context current.
 */
#include "platform/render/RenderTarget.h"

#include <glm/common.hpp>

#include <algorithm>

namespace engine {

RenderTarget::RenderTarget(int requestedSamples) : requestedSamples_(std::max(0, requestedSamples)) {}

RenderTarget::~RenderTarget() {
    Destroy();
}

// GL ignores the name 0 when deleting, so this also works before the first Create and when there
// are no multisampled buffers. Zeroing the names makes a second call harmless.
void RenderTarget::Destroy() {
    const GLuint framebuffers[] = {msaaFramebuffer_, resolveFramebuffer_};
    const GLuint renderbuffers[] = {msaaColor_, msaaDepth_, resolveColor_, resolveDepth_};
    glDeleteFramebuffers(2, framebuffers);
    glDeleteRenderbuffers(4, renderbuffers);
    msaaFramebuffer_ = msaaColor_ = msaaDepth_ = 0;
    resolveFramebuffer_ = resolveColor_ = resolveDepth_ = 0;
}

// Uses size_, so Create sets that first. Colour and depth get the same sample count, which a
// complete framebuffer requires. On failure everything made here is deleted and zeroed, so the
// next attempt with fewer samples leaks nothing.
bool RenderTarget::CreateMultisampled(int samples) {
    glGenFramebuffers(1, &msaaFramebuffer_);
    glGenRenderbuffers(1, &msaaColor_);
    glGenRenderbuffers(1, &msaaDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size_.x, size_.y);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size_.x, size_.y);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    const GLuint renderbuffers[] = {msaaColor_, msaaDepth_};
    glDeleteFramebuffers(1, &msaaFramebuffer_);
    glDeleteRenderbuffers(2, renderbuffers);
    msaaFramebuffer_ = msaaColor_ = msaaDepth_ = 0;
    return false;
}

void RenderTarget::Create(glm::ivec2 size) {
    Destroy();
    // A zero-sized attachment would leave the framebuffer incomplete, so each side is at least 1:
    // 0x600 becomes 1x600.
    size_ = glm::max(size, glm::ivec2(1, 1));
    // The resolved frame: also the drawing target when multisampling is unavailable.
    glGenFramebuffers(1, &resolveFramebuffer_);
    glGenRenderbuffers(1, &resolveColor_);
    glGenRenderbuffers(1, &resolveDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size_.x, size_.y);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, resolveDepth_);

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Never asks for more than the driver's limit: a request of 8 with a limit of 4 starts at 4.
    samples_ = std::min(requestedSamples_, static_cast<int>(maxSamples));
    // Fall back step by step (4 -> 2 -> none) when the driver refuses a sample count.
    while (samples_ > 1 && !CreateMultisampled(samples_)) samples_ /= 2;
    // One sample counts as none, so Begin and Present need to tell apart only zero and more.
    if (samples_ <= 1) samples_ = 0;
}

void RenderTarget::Begin(glm::ivec2 size) {
    if (size != size_ || !resolveFramebuffer_) Create(size);
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? msaaFramebuffer_ : resolveFramebuffer_);
    glViewport(0, 0, size_.x, size_.y);
}

void RenderTarget::Present() {
    // Resolving needs equal source and target rectangles, so it goes through the plain framebuffer
    // of the same size and not directly to the window. Only colour is copied; depth is not needed
    // after drawing.
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
    std::vector<std::uint8_t> rgb;
    if (!resolveFramebuffer_) return rgb;
    rgb.resize(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    // With GL's default alignment of 4, a row 5 pixels wide would take 16 bytes instead of 15,
    // skewing the image and writing past the end of rgb.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows start at the bottom; images start at the top.
    const std::size_t row = static_cast<std::size_t>(size_.x) * 3;
    // Swaps each row with its mirror in place. With 5 rows, 0 and 4 then 1 and 3 change places,
    // and the middle row stays.
    for (int y = 0; y < size_.y / 2; ++y) {
        std::swap_ranges(rgb.begin() + static_cast<std::ptrdiff_t>(y * row),
                         rgb.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         rgb.begin() + static_cast<std::ptrdiff_t>((size_.y - 1 - y) * row));
    }
    return rgb;
}

}  // namespace engine
