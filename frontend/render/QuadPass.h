#pragma once
// Draws textured, coloured triangle lists with the sprite atlas and the glyph atlas: the world's
// signs and labels (depth-tested, blended) and the screen interface (on top, in pixels). One draw
// per list. Owns its program, textures, vertex array and buffer, and the glyph atlas, which it
// names the active glyph source while it lives (when a font was found).
#include <memory>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/mat4x4.hpp>

#include "frontend/meshes/SpriteAtlas.h"
#include "frontend/render/GlProgram.h"
#include "frontend/render/GlyphAtlas.h"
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
    int Draw(const std::vector<QuadVertex>& triangles, const glm::mat4& matrix, bool depthTested) {
        return Draw(triangles, 0, triangles.size(), matrix, depthTested);
    }
    // `count` vertices from `first`.
    int Draw(const std::vector<QuadVertex>& triangles, size_t first, size_t count, const glm::mat4& matrix,
             bool depthTested);

private:
    GlProgram m_Program;
    std::unique_ptr<GlyphAtlas> m_Glyphs;
    GLuint m_Texture = 0;
    GLuint m_Vao = 0;
    GLuint m_Buffer = 0;
    GLsizeiptr m_Capacity = 0;
    GLint m_Matrix = -1, m_Atlas = -1, m_GlyphTexture = -1;
};

}  // namespace frontend
