/*
 * Puts two materials of the current level's theme into the first two slots of a renderer. The
 * level's type selects the theme, and the slot order depends on m_Reversed. Each requirement is
 * checked before the renderer is written to, so a failure leaves the piece as it was.
 */
#include "game/runner/track/PlatformMaterialAdjuster.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/Format.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/ThemeSettings.h"

namespace game {

void PlatformMaterialAdjuster::AdjustMaterial() {
    const std::string& name = GetGameObject().GetName();
    const GameManager* manager = GameManager::Instance();
    if (!manager || !manager->ThemeSettings || !manager->CurrentLevel) {
        engine::Debug::LogError("PlatformMaterialAdjuster on '" + name + "': no current level theme");
        return;
    }
    const int32_t type = manager->CurrentLevel->Type;
    const auto& themes = manager->ThemeSettings->Themes;
    // The type is used directly as an index into Themes; the sign is tested first because a
    // negative value cast to size_t would become huge.
    if (type < 0 || size_t(type) >= themes.size()) {
        engine::Debug::LogError(
            engine::Format("PlatformMaterialAdjuster on '{0}': no theme for food type {1}", name, type));
        return;
    }
    const Theme& theme = themes[size_t(type)];

    // The lookup runs only when no renderer was assigned, and its result is kept in the field.
    if (!m_MeshRenderer) m_MeshRenderer = GetGameObject().GetComponent<engine::MeshRenderer>();
    engine::MeshRenderer* renderer = m_MeshRenderer.Get();
    if (!renderer) {
        engine::Debug::LogError("PlatformMaterialAdjuster on '" + name + "' has no renderer");
        return;
    }
    // The list is edited locally and set back whole, so slots after the second keep their
    // materials.
    std::vector<std::shared_ptr<engine::Material>> materials = renderer->GetSharedMaterials();
    if (materials.size() < 2) {
        engine::Debug::LogError("PlatformMaterialAdjuster on '" + name + "' needs two material slots");
        return;
    }
    materials[0] = m_Reversed ? theme.PlatformMaterial : theme.PlatformEdgeMaterial;
    materials[1] = m_Reversed ? theme.PlatformEdgeMaterial : theme.PlatformMaterial;
    renderer->SetSharedMaterials(std::move(materials));
}

}  // namespace game
