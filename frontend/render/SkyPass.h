#pragma once
// Fills the background with the sky: the sky material's colour overhead fading into the fog
// colour at the horizon, so the fogged track melts into it. One draw of a full-screen triangle.
// Owns its program and vertex array.
#include <GLES3/gl3.h>

#include "frontend/render/GlProgram.h"
#include "frontend/world/FrameScene.h"

namespace frontend {

class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool Init();
    int Draw(const FrameScene& scene);

private:
    GlProgram m_Program;
    GLuint m_Vao = 0;
    GLint m_InverseViewProjection = -1, m_Top = -1, m_Horizon = -1;
};

}  // namespace frontend
