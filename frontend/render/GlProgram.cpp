#include "frontend/render/GlProgram.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace frontend {
namespace {

GLuint Compile(GLenum kind, const char* source, std::string& log) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, GLsizei(text.size()), nullptr, text.data());
    log = text.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (m_Program) glDeleteProgram(m_Program);
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    m_Name = std::string(name);
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
    if (!vs) {
        engine::Debug::LogError("Shader " + m_Name + ": vertex stage does not compile: " + log);
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fs) {
        glDeleteShader(vs);
        engine::Debug::LogError("Shader " + m_Name + ": fragment stage does not compile: " + log);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(size_t(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, GLsizei(text.size()), nullptr, text.data());
        glDeleteProgram(program);
        engine::Debug::LogError("Shader " + m_Name + ": does not link: " + std::string(text.data()));
        return false;
    }
    if (m_Program) glDeleteProgram(m_Program);
    m_Program = program;
    return true;
}

void GlProgram::Use() const {
    glUseProgram(m_Program);
}

GLint GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(m_Program, name);
}

}  // namespace frontend
