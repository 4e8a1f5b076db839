#pragma once
// Dresses a track piece in the current level's theme before its first frame; a component of the
// piece, dying with the level. The theme's materials are shared assets, only listed, never changed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class PlatformMaterialAdjuster : public engine::Component {
public:
    // Set on the template; when empty, the renderer on the same object is found and kept.
    engine::Ref<engine::MeshRenderer> m_MeshRenderer;
    // Platform material in slot 0 and edge material in slot 1, instead of the other way round.
    bool m_Reversed = false;

protected:
    void Start() override { AdjustMaterial(); }

private:
    // Needs the game manager's themes, a current level and a renderer with two slots; what is
    // missing is logged and the piece keeps its materials.
    void AdjustMaterial();
};

}  // namespace game
