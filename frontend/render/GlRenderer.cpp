#include "frontend/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"

namespace frontend {

bool GlRenderer::Init(const MeshLibrary& meshes, const SpriteAtlas& atlas) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!version || std::string(version).find("OpenGL ES 3") == std::string::npos) {
        engine::Debug::LogError(std::string("Renderer: an OpenGL ES 3 context is needed, got ") +
                                (version ? version : "none"));
        return false;
    }
    engine::Debug::Log(std::string("Renderer: ") + version + " on " + (renderer ? renderer : "?"));
    m_Meshes.Build(meshes);
    m_Ready = m_World.Init(m_Meshes) && m_Sky.Init() && m_Quads.Init(atlas);
    if (glGetError() != GL_NO_ERROR)
        engine::Debug::LogWarning("Renderer: a GL error was raised while setting up");
    return m_Ready;
}

RenderStats GlRenderer::Render(const FrameScene& scene, int width, int height) {
    RenderStats stats;
    if (!m_Ready) return stats;
    glViewport(0, 0, width, height);
    const glm::vec4 clear = scene.camera.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_World.Upload(scene);
    stats.worldDraws += m_World.Draw(scene, false);
    // The sky after the opaque world, at the far plane: only the pixels left uncovered are shaded.
    stats.worldDraws += m_Sky.Draw(scene);
    stats.worldDraws += m_World.Draw(scene, true);
    if (scene.camera.valid)
        stats.worldDraws +=
            m_Quads.Draw(scene.worldTriangles, scene.camera.projection * scene.camera.view, true);
    const glm::mat4 pixels = glm::ortho(0.0f, float(width), 0.0f, float(height), -1.0f, 1.0f);
    // The screen interface, with each 3D view inside it drawn over what lies under it.
    size_t drawn = 0;
    for (const FrameScene::Inset& inset : scene.insets) {
        const size_t upTo = std::max<size_t>(drawn, inset.screenVertex);
        stats.screenDraws += m_Quads.Draw(scene.screenTriangles, drawn, upTo - drawn, pixels, false);
        drawn = upTo;
        stats.screenDraws += DrawInset(scene, inset);
        glViewport(0, 0, width, height);
    }
    stats.screenDraws +=
        m_Quads.Draw(scene.screenTriangles, drawn, scene.screenTriangles.size() - drawn, pixels, false);
    return stats;
}

int GlRenderer::DrawInset(const FrameScene& scene, const FrameScene::Inset& inset) {
    if (inset.batchCount == 0) return 0;
    const GLint x = GLint(std::floor(inset.min.x)), y = GLint(std::floor(inset.min.y));
    const GLsizei w = GLsizei(std::ceil(inset.size.x)), h = GLsizei(std::ceil(inset.size.y));
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    const std::span<const MeshBatch> batches(scene.insetBatches.data() + inset.firstBatch, inset.batchCount);
    int draws = m_World.Draw(scene, inset.camera, batches, false);
    draws += m_World.Draw(scene, inset.camera, batches, true);
    glDisable(GL_SCISSOR_TEST);
    return draws;
}

}  // namespace frontend
