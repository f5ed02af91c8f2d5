/*
 * Compiles a vertex and a fragment shader from source pieces and links them into one program that
 * the object owns. Build passes the driver's log on, prefixed with the given name and the stage
 * that failed. A current GL context is needed throughout, for the destructor too.
 */
#include "platform/backend/render/ShaderProgram.h"

#include <vector>

namespace backend {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero. At least one zeroed char is kept, so an empty log still
    // reads as an empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum stage, const char* defines, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    // GLSL wants #version ahead of everything but comments and blank space, so it goes before the
    // defines, and the sources must not carry their own.
    const char* parts[3] = {"#version 330 core\n", defines, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (id_) glDeleteProgram(id_);
}

bool ShaderProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                          std::string& error, const char* defines) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, defines, vertexSource, log);
    if (!vs) {
        error = std::string(name) + " vertex shader: " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, defines, fragmentSource, log);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + log;
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Detached, the shaders go at once with what the compiler kept of them (megabytes in
    // software GL); merely deleted, they would live as long as the program.
    glDetachShader(id_, vs);
    glDetachShader(id_, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = std::string(name) + " program: " + InfoLog(id_, true);
        glDeleteProgram(id_);
        // Cleared so that the destructor doesn't delete the same program again.
        id_ = 0;
        return false;
    }
    return true;
}

}  // namespace backend
