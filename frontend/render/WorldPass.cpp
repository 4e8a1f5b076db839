/*
 * Draws many copies of each mesh with one instanced call per batch. Init ties the mesh store's
 * vertex data and a stream of per-instance records to one vertex array, Upload fills the stream,
 * and Draw aims it at each batch in turn. Upload has to run before the frame's draws, because a
 * batch names its records by position in that frame's list. Draw can then run several times over
 * the same upload, with other cameras or for the transparent batches, and turns blending and
 * culling off and depth writes on again each time.
 */
#include "frontend/render/WorldPass.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace frontend {
namespace {

// Lit per vertex: the meshes are low and flat-faced, and a software rasterizer spends its time
// on pixels, so the fragment stage only fogs the interpolated colour.
const char* kVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec4 a_Position;  // xyz, material slot
layout(location = 1) in vec4 a_Normal;    // xyz, crust mask
layout(location = 2) in vec4 a_Color;     // rgb, material weight
layout(location = 3) in vec3 a_Shape0;
layout(location = 4) in vec3 a_Shape0Normal;
layout(location = 5) in vec3 a_Shape1;
layout(location = 6) in vec3 a_Shape1Normal;
layout(location = 7) in vec3 a_Shape2;
layout(location = 8) in vec3 a_Shape2Normal;
layout(location = 9) in vec4 i_Row0;
layout(location = 10) in vec4 i_Row1;
layout(location = 11) in vec4 i_Row2;
layout(location = 12) in vec4 i_Color0;
layout(location = 13) in vec4 i_Color1;
layout(location = 14) in vec4 i_Shape;   // weights, crust blend
layout(location = 15) in vec4 i_Normal;  // inverse squared scale, gloss
uniform mat4 u_ViewProjection;
uniform vec3 u_Eye;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform vec2 u_Fog;
out vec4 v_Color;
out float v_Fog;
void main() {
    vec3 p = a_Position.xyz + a_Shape0 * i_Shape.x + a_Shape1 * i_Shape.y + a_Shape2 * i_Shape.z;
    vec3 n = a_Normal.xyz + a_Shape0Normal * i_Shape.x + a_Shape1Normal * i_Shape.y + a_Shape2Normal * i_Shape.z;
    vec4 local = vec4(p, 1.0);
    vec3 world = vec3(dot(i_Row0, local), dot(i_Row1, local), dot(i_Row2, local));
    vec3 ns = n * i_Normal.xyz;
    vec3 normal = normalize(vec3(dot(i_Row0.xyz, ns), dot(i_Row1.xyz, ns), dot(i_Row2.xyz, ns)));
    vec4 material = a_Position.w > 0.5 ? i_Color1 : i_Color0;
    vec3 albedo = a_Color.rgb * mix(vec3(1.0), material.rgb, a_Color.a);
    albedo = mix(albedo, albedo * vec3(0.8, 0.56, 0.32), a_Normal.w * i_Shape.w);

    vec3 toEye = u_Eye - world;
    float distance = length(toEye);
    vec3 view = toEye / max(distance, 0.001);
    vec3 light = -u_LightDirection;
    // Faces turned away from the eye (open sheets seen from behind) are lit as their other side.
    if (dot(normal, view) < 0.0) normal = -normal;
    float diffuse = max(dot(normal, light), 0.0);
    vec3 ambient = u_Ambient * (0.8 + 0.2 * normal.y);
    float gloss = i_Normal.w;
    float specular = pow(max(dot(normal, normalize(light + view)), 0.0), 6.0 + 60.0 * gloss) * gloss * 0.6;
    v_Color = vec4(albedo * (ambient + diffuse * u_LightColor * 0.8) + specular * u_LightColor, material.a);
    // Unclamped, so the fog stays right across long faces; the fragment clamps it.
    v_Fog = (distance - u_Fog.x) / max(u_Fog.y - u_Fog.x, 0.001);
    gl_Position = u_ViewProjection * vec4(world, 1.0);
}
)";

// With fog from 50 to 150, a distance of 100 arrives as 0.5 and mixes in half the fog colour.
// Alpha is left alone, so fog does not make a transparent face more solid.
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec4 v_Color;
in float v_Fog;
uniform vec3 u_FogColor;
out vec4 o_Color;
void main() {
    o_Color = vec4(mix(v_Color.rgb, u_FogColor, clamp(v_Fog, 0.0, 1.0)), v_Color.a);
}
)";

// Must equal the location of i_Row0 in the shader, which is 9. With the seven below that makes 16
// attributes, the number GL ES 3.0 guarantees.
constexpr GLuint kFirstInstanceAttribute = GlMeshStore::kVertexAttributes;
// One vec4 for each i_ input, so MeshInstance has to begin with them in the shader's order. The
// last holds the inverse squared scale for normals: the rows already contain the scale, so for a
// scale of 2 a normal is multiplied by 1/4 and then by 2, giving the 1/2 that keeps it upright on
// a stretched surface.
constexpr GLuint kInstanceAttributes = 7;

}  // namespace

WorldPass::~WorldPass() {
    if (m_Instances) glDeleteBuffers(1, &m_Instances);
    if (m_Vao) glDeleteVertexArrays(1, &m_Vao);
}

// Keeps a pointer to the store, since Draw looks up each mesh's index range there. A failed shader
// build returns before any GL buffer or vertex array is made.
bool WorldPass::Init(const GlMeshStore& meshes) {
    m_Meshes = &meshes;
    if (!m_Program.Build("World", kVertex, kFragment)) return false;
    m_ViewProjection = m_Program.Uniform("u_ViewProjection");
    m_Eye = m_Program.Uniform("u_Eye");
    m_LightDirection = m_Program.Uniform("u_LightDirection");
    m_LightColor = m_Program.Uniform("u_LightColor");
    m_Ambient = m_Program.Uniform("u_Ambient");
    m_FogColor = m_Program.Uniform("u_FogColor");
    m_Fog = m_Program.Uniform("u_Fog");

    glGenVertexArrays(1, &m_Vao);
    glBindVertexArray(m_Vao);
    // Called with m_Vao bound so the store's bindings are recorded in it. Draw binds no index
    // buffer itself and relies on the one recorded here.
    meshes.BindVertexAttributes();
    glGenBuffers(1, &m_Instances);
    glBindBuffer(GL_ARRAY_BUFFER, m_Instances);
    for (GLuint i = 0; i < kInstanceAttributes; ++i) {
        glEnableVertexAttribArray(kFirstInstanceAttribute + i);
        // A divisor of 1 moves these inputs on once per instance instead of once per vertex. Their
        // pointers are left to PointInstances, as they change with each batch.
        glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
    }
    glBindVertexArray(0);
    return true;
}

// GL ES 3.0 has no base instance: the instance attributes are pointed at the batch instead.
void WorldPass::PointInstances(uint32_t first) const {
    // Input i lies i * 16 bytes into a record, so the first colour (i = 3) of the batch's first
    // instance is at base + 48. The pointer calls act on the bound vertex array and array buffer,
    // so both must be set by the caller.
    const size_t base = size_t(first) * sizeof(MeshInstance);
    for (GLuint i = 0; i < kInstanceAttributes; ++i)
        glVertexAttribPointer(kFirstInstanceAttribute + i, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(base + i * sizeof(glm::vec4)));
}

void WorldPass::Upload(const FrameScene& scene) {
    if (scene.instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, m_Instances);
    const GLsizeiptr bytes = GLsizeiptr(scene.instances.size() * sizeof(MeshInstance));
    // A fresh store each frame (orphaning), so the driver never waits on last frame's draws.
    if (bytes > m_Capacity) m_Capacity = bytes * 2;
    // The store is sized by m_Capacity and not by the frame: 4000 bytes of instances reserve 8000,
    // and later frames up to that size leave it unchanged.
    glBufferData(GL_ARRAY_BUFFER, m_Capacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, scene.instances.data());
}

int WorldPass::Draw(const FrameScene& scene, const FrameScene::Camera& camera,
                    std::span<const MeshBatch> batches, bool transparent) {
    // Leaves GL state untouched when there is nothing to draw or no usable camera.
    if (batches.empty() || !camera.valid) return 0;
    m_Program.Use();
    const glm::mat4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(m_ViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(m_Eye, 1, glm::value_ptr(camera.position));
    glUniform3fv(m_LightDirection, 1, glm::value_ptr(scene.light.direction));
    glUniform3fv(m_LightColor, 1, glm::value_ptr(scene.light.color));
    glUniform3fv(m_Ambient, 1, glm::value_ptr(scene.light.ambient));
    glUniform3fv(m_FogColor, 1, glm::value_ptr(scene.fogColor));
    glUniform2f(m_Fog, scene.fogStart, scene.fogEnd);

    glBindVertexArray(m_Vao);
    // The array buffer binding is not part of the vertex array, so it is set again for
    // PointInstances to record.
    glBindBuffer(GL_ARRAY_BUFFER, m_Instances);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // Meshes are wound for a right-handed view; the engine's camera looks down +z, left-handed.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Transparent faces test depth but do not write it, so one cannot hide another drawn after it.
    // They blend over what is already there, which is why opaque batches go first. Batches are
    // drawn in list order, with no sorting here.
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    int draws = 0;
    for (const MeshBatch& batch : batches) {
        // The same list can be passed once for each value of the flag; each pass takes its own
        // batches.
        if (batch.transparent != transparent) continue;
        const GlMeshStore::Range& range = m_Meshes->At(batch.mesh);
        // A mesh without indices is skipped and not counted as a draw.
        if (range.indexCount == 0) continue;
        PointInstances(batch.first);
        // With an index buffer bound, the pointer argument is read as a byte offset into it.
        glDrawElementsInstanced(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(range.indexOffset), GLsizei(batch.count));
        ++draws;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    return draws;
}

}  // namespace frontend
