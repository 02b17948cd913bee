/*
 * Turns a pair of GLSL sources into one linked program and owns its handle. Build compiles both
 * stages, links them and reports failure through the log, leaving the handle at 0; destroying it
 * needs the GL context current.
 */
#include "engine/render/gl_program.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

GLuint Compile(const char* name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetShaderInfoLog(shader, sizeof(text) - 1, nullptr, text);
        Log::Error(Log::Str("Shader '", name, "' (", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                            ") does not compile: ", text));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() { Destroy(); }

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    // Lets Build be called again on the same object without leaking the earlier program.
    Destroy();
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this check, so errors in either are logged; the one that
    // succeeded must be deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion and vanish with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(program_, sizeof(text) - 1, nullptr, text);
        Log::Error(Log::Str("Shader '", name, "' does not link: ", text));
        Destroy();
        return false;
    }
    return true;
}

void GlProgram::Destroy() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
}

}  // namespace engine
