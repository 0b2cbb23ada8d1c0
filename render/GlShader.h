#pragma once
// Compiling GLSL programs. Every shader body is written for both GLSL 3.30 core and GLSL ES 3.00:
// only the #version line differs, and it is added here.

#include <epoxy/gl.h>

#include <string>

namespace render {

// "#version 330 core" on the desktop, "#version 300 es" on GLES.
const char* GlslVersionLine();

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links; false with the driver's log in `error`.
    bool Build(const char* vertexBody, const char* fragmentBody, std::string* error);
    void Release();
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace render
