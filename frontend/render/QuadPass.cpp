/*
 * Draws triangle lists that may mix sprites and text in a single call, since the horizontal
 * texture coordinate of a fragment tells the shader which of the two textures to read. Init builds
 * the program, the sprite texture and the vertex layout, and tries to start the glyph atlas. Draw
 * sends any glyphs rasterised since the last upload, then the requested slice of vertices, so text
 * placed while a list was being built is in the texture by the time the list is drawn.
 */
#include "frontend/render/QuadPass.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace frontend {
namespace {

const char* kVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_Matrix;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = u_Matrix * vec4(a_Position, 1.0);
}
)";

// High precision: glyph coordinates run from 2 to 3, where half floats cannot tell texels apart.
const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_Atlas;
uniform sampler2D u_Glyphs;
out vec4 o_Color;
void main() {
    // Glyph quads carry their atlas coordinates shifted right by 2.
    vec4 color = v_Uv.x >= 1.5 ? vec4(v_Color.rgb, v_Color.a * texture(u_Glyphs, v_Uv - vec2(2.0, 0.0)).r)
                               : texture(u_Atlas, v_Uv) * v_Color;
    if (color.a < 0.01) discard;
    o_Color = color;
}
)";

}  // namespace

QuadPass::~QuadPass() {
    if (m_Glyphs && GlyphSource::Active() == m_Glyphs.get()) GlyphSource::SetActive(nullptr);
    m_Glyphs.reset();
    if (m_Buffer) glDeleteBuffers(1, &m_Buffer);
    if (m_Vao) glDeleteVertexArrays(1, &m_Vao);
    if (m_Texture) glDeleteTextures(1, &m_Texture);
}

// Only a shader that does not build makes this fail. Without a font m_Glyphs is left null and
// sprites still draw.
bool QuadPass::Init(const SpriteAtlas& atlas) {
    if (!m_Program.Build("Quads", kVertex, kFragment)) return false;
    m_Matrix = m_Program.Uniform("u_Matrix");
    m_Atlas = m_Program.Uniform("u_Atlas");
    m_GlyphTexture = m_Program.Uniform("u_Glyphs");
    m_Glyphs = std::make_unique<GlyphAtlas>();
    if (m_Glyphs->Init())
        GlyphSource::SetActive(m_Glyphs.get());
    else
        m_Glyphs.reset();

    glGenTextures(1, &m_Texture);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    // Rows of four-byte texels suit the unpack alignment of 1 that the glyph atlas may have left
    // set as well as the default of 4.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.Width(), atlas.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 atlas.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &m_Vao);
    glBindVertexArray(m_Vao);
    glGenBuffers(1, &m_Buffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    // Each pointer call records the bound buffer in the vertex array, so Draw need not describe
    // the layout again.
    const GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    glBindVertexArray(0);
    return true;
}

int QuadPass::Draw(const std::vector<QuadVertex>& triangles, size_t first, size_t count,
                   const glm::mat4& matrix, bool depthTested) {
    // Cuts the slice to the list: of 12 vertices, first 6 and count 10 leaves 6. A start at or
    // past the end gives 0, and the unsigned subtraction is never reached.
    count = first < triangles.size() ? std::min(count, triangles.size() - first) : 0;
    if (count == 0) return 0;
    m_Program.Use();
    glUniformMatrix4fv(m_Matrix, 1, GL_FALSE, glm::value_ptr(matrix));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    glUniform1i(m_Atlas, 0);
    if (m_Glyphs) {
        // The engine's start resets process-wide state, this name included: say it again.
        GlyphSource::SetActive(m_Glyphs.get());
        // Upload binds its texture to whichever unit is active. Unit 1 has to be chosen first, or
        // the glyphs would replace the sprite atlas on unit 0.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, m_Glyphs->Upload());
        glActiveTexture(GL_TEXTURE0);
    }
    glUniform1i(m_GlyphTexture, 1);

    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    const GLsizeiptr bytes = GLsizeiptr(count * sizeof(QuadVertex));
    // Doubling leaves room to grow, so slightly longer lists later do not change the allocation
    // size.
    if (bytes > m_Capacity) m_Capacity = bytes * 2;
    // Allocating anew lets the driver keep the old contents for draws still in flight instead of
    // waiting for them.
    glBufferData(GL_ARRAY_BUFFER, m_Capacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, triangles.data() + first);

    if (depthTested) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Blended quads must not write depth, or their see-through parts would hide what is drawn
    // behind them later. Writes come back on below, because clearing the depth buffer obeys this
    // mask too.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(count));
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return 1;
}

}  // namespace frontend
