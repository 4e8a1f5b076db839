#pragma once
// Reads the engine's scene once a frame into a FrameScene: the main camera, the first directional
// light, fog and sky, every visible renderer as an instance of its mesh (posed by its animator,
// morphed by its blend-shape weights, coloured by its materials), particle bursts, ground shadows,
// barriers for bare obstacle volumes, world canvases and the screen canvases. Instances of one mesh share a
// batch, so the number of draws follows the kinds of meshes in view, not the number of items. A stage of
// models kept under a screen canvas (the chest view's) is seen by a camera of its own, inside the image
// that shows it. Holds the library and atlas it was given (both must outlive it) and reuses its buffers.
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/render/Material.h"
#include "frontend/meshes/MeshLibrary.h"
#include "frontend/meshes/SpriteAtlas.h"
#include "frontend/world/FrameScene.h"
#include "frontend/world/Frustum.h"
#include "frontend/world/UiCollector.h"

namespace engine {
class Animator;
class Canvas;
class GameObject;
class ParticleEffect;
class Renderer;
}  // namespace engine

namespace frontend {

class SceneCollector {
public:
    // Fog range used when the scene turns fog on without a range of its own.
    static constexpr float kFogStart = 35.0f;
    static constexpr float kFogEnd = 150.0f;
    static constexpr float kShadowAlpha = 0.28f;
    // The chest view's camera: above and in front of the stage (its front faces -z), aimed a little
    // above the stage's origin.
    static constexpr glm::vec3 kStageEye{0.0f, 1.4f, -3.1f};
    static constexpr glm::vec3 kStageAim{0.0f, 0.38f, 0.0f};
    static constexpr float kStageFieldOfView = 36.0f;

    SceneCollector(const MeshLibrary& meshes, const SpriteAtlas& atlas);

    // Clears `out` and fills it from the live engine for a screen of `screenSize` pixels.
    void Collect(glm::vec2 screenSize, FrameScene& out);

private:
    struct Pending {
        int mesh;
        bool transparent;
        float depth;
        MeshInstance instance;
    };

    // `state` is the nearest animator at or above the object: its state picks mesh variants.
    void Visit(const engine::GameObject& object, const glm::mat4& parent, const glm::vec3& parentScale,
               const engine::Animator* state, FrameScene& out);
    void AddRenderer(const engine::Renderer& renderer, const glm::mat4& world, const glm::vec3& scale,
                     const engine::Animator* animator, FrameScene& out);
    void AddEffect(const engine::ParticleEffect& effect, const glm::mat4& world, FrameScene& out);
    void AddShadow(const glm::mat4& world, FrameScene& out);
    // A bare obstacle volume (no model under it) is drawn as a barrier of its size.
    void AddBarrier(const engine::GameObject& object, const glm::mat4& world, const glm::vec3& scale);
    void Add(int mesh, const glm::mat4& world, const glm::vec3& scale, const MeshInstance& look);
    void ReadTheme();
    // The pending instances into `batches` (and their instances into the frame).
    void Flush(std::vector<MeshBatch>& batches, FrameScene& out);
    // The 3D stage under `canvas`, seen inside `spot`.
    void AddInset(const engine::Canvas& canvas, const UiCollector::ViewSpot& spot, FrameScene& out);

    const MeshLibrary& m_Meshes;
    UiCollector m_Ui;
    Frustum m_Frustum;
    glm::vec3 m_Eye{0.0f};
    UiCollector::View m_View;
    bool m_LightFound = false;
    bool m_Shadows = true;
    int m_ShadowMesh = -1;
    int m_ParticleMesh = -1;
    int m_BarrierMesh = -1;
    std::shared_ptr<engine::Material> m_ThemeEdge;
    std::shared_ptr<engine::Material> m_ThemePlatform;
    std::vector<Pending> m_Pending;
    std::vector<const engine::Canvas*> m_ScreenCanvases;
    struct WorldCanvas {
        const engine::Canvas* canvas;
        glm::mat4 world;
        float depth;
    };
    std::vector<WorldCanvas> m_WorldCanvases;
    std::vector<UiCollector::ViewSpot> m_Spots;
};

}  // namespace frontend
