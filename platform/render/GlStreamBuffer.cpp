/*
 * Streams per-instance records to the GPU through a ring of buffers. Upload steps to the next
 * buffer, enlarges its storage only when the data outgrows it, and writes from offset 0.
 * BindInstanceAttributes reads whichever buffer Upload last filled, so it has to follow the
 * upload, with the target vertex array bound.
 */
#include "platform/render/GlStreamBuffer.h"

namespace engine {

GlStreamBuffer::GlStreamBuffer() {
    glGenBuffers(kRing, buffers_);
}

GlStreamBuffer::~GlStreamBuffer() {
    glDeleteBuffers(kRing, buffers_);
}

void GlStreamBuffer::Upload(const void* data, std::size_t bytes) {
    current_ = (current_ + 1) % kRing;
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[current_]);
    if (bytes > capacity_[current_]) {
        // Grow by half again so a slowly rising instance count does not reallocate each frame.
        capacity_[current_] = bytes + bytes / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_[current_]), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void GlStreamBuffer::BindInstanceAttributes(GLuint firstLocation, int vec4Count, std::size_t stride,
                                            std::size_t firstRecord) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[current_]);
    // The byte offset picks the first instance: with a stride of 112 and firstRecord 10, attribute
    // 2 starts at 1120 + 32 = 1152.
    const std::size_t base = stride * firstRecord;
    for (int i = 0; i < vec4Count; ++i) {
        const GLuint location = firstLocation + static_cast<GLuint>(i);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(
            location, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
            reinterpret_cast<void*>(base + static_cast<std::size_t>(i) * 4 * sizeof(float)));
        glVertexAttribDivisor(location, 1);
    }
}

}  // namespace engine
