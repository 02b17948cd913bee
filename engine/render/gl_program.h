#pragma once
// A linked GLSL program with its uniform locations looked up once by name.
#include <epoxy/gl.h>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure logs the driver's message under `name` and returns false.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    void Destroy();
    void Use() const { glUseProgram(program_); }
    GLuint id() const { return program_; }
    // -1 (which GL ignores) for a uniform the compiler removed.
    GLint Uniform(const char* name) const { return program_ ? glGetUniformLocation(program_, name) : -1; }

private:
    GLuint program_ = 0;
};

}  // namespace engine
