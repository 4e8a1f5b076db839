#pragma once
// A linked GLSL ES 3.00 program and its uniform locations. Owns the GL program object; needs the
// context it was built in to be current when it is used or destroyed.
#include <string>
#include <string_view>

#include <GLES3/gl3.h>

namespace frontend {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the compiler's log in the debug log.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
    void Use() const;
    GLint Uniform(const char* name) const;
    bool IsValid() const { return m_Program != 0; }

private:
    GLuint m_Program = 0;
    std::string m_Name;
};

}  // namespace frontend
