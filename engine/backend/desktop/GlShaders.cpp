/*
 * Compiles a vertex and a fragment source and links them into one GL program, where 0 stands for
 * failure at every step and nothing half-built is left behind.
 */
#include "engine/backend/desktop/GlShaders.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::desktop {

namespace {

GLuint Compile(GLenum type, const char* src, const char* what) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Debug::LogError(std::string(what) + " shader compile failed: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, const char* what) {
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    GLuint v = Compile(GL_VERTEX_SHADER, vertexSource, what);
    GLuint f = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program, which the caller owns.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Debug::LogError(std::string(what) + " shader link failed: " + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace engine::desktop
