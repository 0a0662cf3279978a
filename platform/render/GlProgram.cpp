/*
 * Compiles a vertex and a fragment shader and links them into a program owned by the object. Build
 * goes through Compile for each stage and, on any failure, frees what it created and reports the
 * driver's log prefixed with the program name and the stage.
 */
#include "platform/render/GlProgram.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length reported by GL includes the terminator. At least one zeroed character is kept, so
    // an empty log yields an empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.data();
}

#ifdef __EMSCRIPTEN__
// WebGL 2 takes GLSL ES 3.00: the desktop's "#version 330 core" line becomes the ES one with
// default precisions; the shaders keep to the language both versions share.
std::string EsVariant(const char* source) {
    std::string text = source;
    constexpr std::string_view kDesktop = "#version 330 core";
    // Only a source that begins with exactly this line is rewritten; anything else passes through
    // unchanged.
    if (text.compare(0, kDesktop.size(), kDesktop) == 0)
        text.replace(
            0, kDesktop.size(),
            "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;");
    return text;
}
#endif

// Returns 0 on failure, a value GL never uses for a valid shader, and leaves the reason in log.
GLuint Compile(GLenum type, const char* source, std::string* log) {
    const GLuint shader = glCreateShader(type);
#ifdef __EMSCRIPTEN__
    // Must outlive the glShaderSource call, because source points into it.
    const std::string variant = EsVariant(source);
    source = variant.c_str();
#endif
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        *log = ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                      std::string* error) {
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, &log);
    if (!vs) {
        if (error) *error = std::string(name) + " vertex shader: " + log;
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, &log);
    if (!fs) {
        glDeleteShader(vs);
        if (error) *error = std::string(name) + " fragment shader: " + log;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
        glGetProgramInfoLog(program, length, nullptr, text.data());
        glDeleteProgram(program);
        if (error) *error = std::string(name) + " link: " + text.data();
        return false;
    }
    // The old program is replaced only after a successful link, so a failed rebuild leaves it
    // usable. Uniform locations must be looked up again after a rebuild.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    return true;
}

}  // namespace engine
