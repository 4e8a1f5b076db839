#pragma once
// Switches a dough model between its normal and burnt texture sets; a component on the model,
// which the food item owns. It changes only its renderer's own material, never the shared asset.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SkinnedMesh;
}

namespace game {

class DoughMaterialAdjuster : public engine::Component {
public:
    struct TextureSetup {
        std::string MainTexture;
        std::string NormalMap;
    };

    // Set on the template; index 0 normal, 1 burnt.
    std::vector<TextureSetup> m_DoughMaterials;
    std::vector<TextureSetup> m_CrustMaterials;
    engine::Ref<engine::SkinnedMesh> m_SkinnedMeshRenderer;

    // The burnt set when `burn`, else the normal one; a missing renderer or set is logged.
    void ChangeMaterials(bool burn);
};

}  // namespace game
