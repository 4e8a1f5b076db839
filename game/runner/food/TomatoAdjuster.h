#pragma once
// The tomato layer's burnt look; a component on the sauce model, which the pizza (or burger, hot
// dog) owns as a child and which dies with it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
class SkinnedMesh;
}  // namespace engine

namespace game {

class TomatoAdjuster : public engine::Component {
public:
    // Set on the template; the plain renderer is used only without the deformable one.
    std::shared_ptr<engine::Material> m_Material;
    engine::Ref<engine::SkinnedMesh> m_SkinnedMeshRenderer;
    engine::Ref<engine::MeshRenderer> m_MeshRenderer;

    // Puts the burnt material into the renderer's first slot.
    void Burn();
};

}  // namespace game
