/*
 * Turns a vertex and a fragment body into a linked GL program, adding the version line that suits
 * the running context. Build compiles both stages, links them and stores the program's name once
 * everything has succeeded.
 */
#include "render/GlShader.h"

#include <string>

namespace render {

const char* GlslVersionLine() { return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n"; }

namespace {
GLuint Compile(GLenum kind, const char* body, std::string* error) {
    GLuint s = glCreateShader(kind);
    // The version line is a separate first string, because GLSL wants #version ahead of any other
    // code.
    const char* parts[2] = {GlslVersionLine(), body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        if (error) *error = std::string(kind == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() { Release(); }

void GlProgram::Release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

bool GlProgram::Build(const char* vertexBody, const char* fragmentBody, std::string* error) {
    // The old program goes first, so after a failed build id() is 0.
    Release();
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are just marked for deletion here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
        if (error) *error = std::string("link: ") + log;
        glDeleteProgram(p);
        return false;
    }
    id_ = p;
    return true;
}

}  // namespace render
