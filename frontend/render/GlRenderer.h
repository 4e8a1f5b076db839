#pragma once
// Draws a FrameScene into the current GL ES 3 framebuffer: sky, mesh batches, the world's signs,
// then the screen interface with the 3D views inside it. Owns every GL object it made; build and use it with
// the context current, and destroy it before the context.
#include <memory>

#include "frontend/meshes/MeshLibrary.h"
#include "frontend/meshes/SpriteAtlas.h"
#include "frontend/render/GlMeshStore.h"
#include "frontend/render/QuadPass.h"
#include "frontend/render/SkyPass.h"
#include "frontend/render/WorldPass.h"
#include "frontend/world/FrameScene.h"

namespace frontend {

struct RenderStats {
    int worldDraws = 0;   // sky, mesh batches and world signs
    int screenDraws = 0;  // the screen interface
};

class GlRenderer {
public:
    // False (logged) when the context is not GL ES 3 or a shader does not build.
    bool Init(const MeshLibrary& meshes, const SpriteAtlas& atlas);
    RenderStats Render(const FrameScene& scene, int width, int height);

private:
    int DrawInset(const FrameScene& scene, const FrameScene::Inset& inset);

    GlMeshStore m_Meshes;
    WorldPass m_World;
    SkyPass m_Sky;
    QuadPass m_Quads;
    bool m_Ready = false;
};

}  // namespace frontend
