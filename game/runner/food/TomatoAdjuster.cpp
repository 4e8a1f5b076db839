/*
 * Gives a sauce model its burnt look by swapping the first material of its renderer, preferring
 * the skinned mesh over the plain one.
 */
#include "game/runner/food/TomatoAdjuster.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMesh.h"

namespace game {

void TomatoAdjuster::Burn() {
    engine::Renderer* renderer = m_SkinnedMeshRenderer.Get();
    if (!renderer) renderer = m_MeshRenderer.Get();
    if (!renderer || !m_Material) {
        engine::Debug::LogError("TomatoAdjuster on '" + GetGameObject().GetName() +
                                "' lacks a renderer or its burnt material");
        return;
    }
    // This is a local copy, so the swap takes effect only when the list is set back below. Slots
    // after the first keep their materials.
    std::vector<std::shared_ptr<engine::Material>> materials = renderer->GetSharedMaterials();
    if (materials.empty())
        materials.push_back(m_Material);
    else
        materials[0] = m_Material;
    renderer->SetSharedMaterials(std::move(materials));
}

}  // namespace game
