/*
 * Owns one GL texture whose size, format and mipmap choice are fixed at construction. The
 * constructor allocates storage and sampling state, Update overwrites the pixels in place, and
 * Bind attaches the texture to a numbered unit. Each of the three leaves the texture bound,
 * replacing what the active unit held.
 */
#include "platform/render/GlTexture.h"

namespace engine {

namespace {

GLenum ExternalFormat(GlTexture::Format format) {
    return format == GlTexture::Format::R8 ? GL_RED : GL_RGBA;
}

}  // namespace

GlTexture::GlTexture(int width, int height, Format format, const std::uint8_t* pixels, bool mipmaps)
    : width_(width), height_(height), format_(format), mipmaps_(mipmaps) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are tightly packed; at GL's default alignment of 4, a 5-pixel R8 row would be read as 8
    // bytes and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint internal = format == Format::R8 ? GL_R8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, ExternalFormat(format), GL_UNSIGNED_BYTE,
                 pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

GlTexture::~GlTexture() {
    glDeleteTextures(1, &texture_);
}

void GlTexture::Update(const std::uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, ExternalFormat(format_), GL_UNSIGNED_BYTE,
                    pixels);
    // The upload touches level 0 only, so the smaller levels would otherwise keep the old image.
    if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
}

void GlTexture::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture_);
}

}  // namespace engine
