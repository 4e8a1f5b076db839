#pragma once
// Draws a frame's mesh batches: one instanced call per batch, opaque ones with depth writes,
// transparent ones blended in a later call, lit by the directional light and fogged. Owns its program,
// vertex array and instance buffer; the mesh store it draws from must outlive it.
#include <span>

#include <GLES3/gl3.h>

#include "frontend/render/GlMeshStore.h"
#include "frontend/render/GlProgram.h"
#include "frontend/world/FrameScene.h"

namespace frontend {

class WorldPass {
public:
    WorldPass() = default;
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    bool Init(const GlMeshStore& meshes);
    // Once a frame, before drawing: the frame's instances to the GPU.
    void Upload(const FrameScene& scene);
    // The opaque batches, or the transparent ones; returns the number of draw calls made.
    int Draw(const FrameScene& scene, bool transparent) {
        return Draw(scene, scene.camera, scene.batches, transparent);
    }
    // Some batches (of the frame's instances) seen by `camera`.
    int Draw(const FrameScene& scene, const FrameScene::Camera& camera, std::span<const MeshBatch> batches,
             bool transparent);

private:
    void PointInstances(uint32_t first) const;

    const GlMeshStore* m_Meshes = nullptr;
    GlProgram m_Program;
    GLuint m_Vao = 0;
    GLuint m_Instances = 0;
    GLsizeiptr m_Capacity = 0;
    GLint m_ViewProjection = -1, m_Eye = -1, m_LightDirection = -1, m_LightColor = -1, m_Ambient = -1,
          m_FogColor = -1, m_Fog = -1;
};

}  // namespace frontend
