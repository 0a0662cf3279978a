#pragma once
// A 2D texture: one channel (font distance field) or RGBA (sprites, images), linear filtering.

#include <epoxy/gl.h>

#include <cstdint>

namespace engine {

class GlTexture {
public:
    enum class Format { R8, Rgba8 };

    GlTexture(int width, int height, Format format, const std::uint8_t* pixels, bool mipmaps = false);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    /// Replaces the whole image (same size and format).
    void Update(const std::uint8_t* pixels);
    void Bind(int unit) const;
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    GLuint texture_ = 0;
    int width_, height_;
    Format format_;
    bool mipmaps_;
};

}  // namespace engine
