#pragma once
// Draws textured, coloured triangle lists with the sprite atlas: the world's signs and labels
// (depth-tested, blended) and the screen interface (on top, in pixels). One draw per list. Owns
// its program, atlas texture, vertex array and buffer.
//
// A later full UI renderer (fonts, ImGui) adds its own pass after this one; this pass only needs
// the triangles the collectors made.
#include <vector>

#include <GLES3/gl3.h>
#include <glm/mat4x4.hpp>

#include "frontend/meshes/SpriteAtlas.h"
#include "frontend/render/GlProgram.h"
#include "frontend/world/FrameScene.h"

namespace frontend {

class QuadPass {
public:
    QuadPass() = default;
    ~QuadPass();
    QuadPass(const QuadPass&) = delete;
    QuadPass& operator=(const QuadPass&) = delete;

    bool Init(const SpriteAtlas& atlas);
    // `depthTested`: drawn among the world's meshes; otherwise over everything.
    int Draw(const std::vector<QuadVertex>& triangles, const glm::mat4& matrix, bool depthTested);

private:
    GlProgram m_Program;
    GLuint m_Texture = 0;
    GLuint m_Vao = 0;
    GLuint m_Buffer = 0;
    GLsizeiptr m_Capacity = 0;
    GLint m_Matrix = -1, m_Atlas = -1;
};

}  // namespace frontend
