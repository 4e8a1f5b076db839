/*
 * Swaps the textures of a dough model's first material between two sets. The dough set supplies
 * the main texture and the bump map, the crust set only a second main texture.
 */
#include "game/runner/track/DoughMaterialAdjuster.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMesh.h"

namespace game {

void DoughMaterialAdjuster::ChangeMaterials(bool burn) {
    const size_t i = burn ? 1 : 0;
    const std::string& name = GetGameObject().GetName();
    engine::SkinnedMesh* renderer = m_SkinnedMeshRenderer.Get();
    if (!renderer || renderer->GetMaterialCount() == 0) {
        engine::Debug::LogError("DoughMaterialAdjuster on '" + name + "' has no renderer with a material");
        return;
    }
    // Both lists are checked before anything is written, so a model lacking one set keeps its old
    // look instead of mixing normal and burnt textures.
    if (i >= m_DoughMaterials.size() || i >= m_CrustMaterials.size()) {
        engine::Debug::LogError("DoughMaterialAdjuster on '" + name + "' lacks its " +
                                (burn ? "burnt" : "normal") + " texture set");
        return;
    }
    const std::shared_ptr<engine::Material> material = renderer->GetMaterial(0);
    material->SetTexture("_MainTex", m_DoughMaterials[i].MainTexture);
    material->SetTexture("_MainTex2", m_CrustMaterials[i].MainTexture);
    material->SetTexture("_BumpMap", m_DoughMaterials[i].NormalMap);
}

}  // namespace game
