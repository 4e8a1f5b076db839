/*
 * Colours the background by how steeply the view ray through each pixel rises. Draw passes the
 * inverse camera matrix, from which the fragment shader rebuilds that ray, so the sky turns with
 * the camera without any geometry of its own.
 */
#include "frontend/render/SkyPass.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace frontend {
namespace {

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), which covers the whole screen. Depth
// comes out as exactly 1.
const char* kVertex = R"(#version 300 es
precision highp float;
out vec2 v_Ndc;
void main() {
    // One triangle covering the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_Ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The blend runs from a ray height of -0.05 to 0.45: at 0.2 it is halfway between the two colours.
const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 v_Ndc;
uniform mat4 u_InverseViewProjection;
uniform vec3 u_Top;
uniform vec3 u_Horizon;
out vec4 o_Color;
void main() {
    vec4 nearPoint = u_InverseViewProjection * vec4(v_Ndc, -1.0, 1.0);
    vec4 farPoint = u_InverseViewProjection * vec4(v_Ndc, 1.0, 1.0);
    vec3 direction = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float up = smoothstep(-0.05, 0.45, direction.y);
    o_Color = vec4(mix(u_Horizon, u_Top, up), 1.0);
}
)";

}  // namespace

SkyPass::~SkyPass() {
    if (m_Vao) glDeleteVertexArrays(1, &m_Vao);
}

bool SkyPass::Init() {
    if (!m_Program.Build("Sky", kVertex, kFragment)) return false;
    m_InverseViewProjection = m_Program.Uniform("u_InverseViewProjection");
    m_Top = m_Program.Uniform("u_Top");
    m_Horizon = m_Program.Uniform("u_Horizon");
    // Stays without attributes, as the positions come from gl_VertexID.
    glGenVertexArrays(1, &m_Vao);
    return true;
}

int SkyPass::Draw(const FrameScene& scene) {
    if (!scene.camera.valid) return 0;
    m_Program.Use();
    const glm::mat4 inverse = glm::inverse(scene.camera.projection * scene.camera.view);
    glUniformMatrix4fv(m_InverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(m_Top, 1, glm::value_ptr(scene.skyTop));
    glUniform3fv(m_Horizon, 1, glm::value_ptr(scene.skyHorizon));
    // At the far plane behind everything drawn: only the uncovered pixels pass.
    glEnable(GL_DEPTH_TEST);
    // Equality has to pass: the sky's depth of 1 matches a buffer cleared to 1.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(m_Vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace frontend
