/*
 * Upgrades the item passed to ProcessDoor and dresses the gate: the icon is picked by the level's
 * food type and, on a sprinkle door, the particles are coloured from the donut settings. Start
 * sets both; the item-equipped event, connected while the door is enabled, refreshes the colour
 * alone.
 */
#include "game/runner/track/UpgradeDoor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEffect.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "game/core/EventManager.h"
#include "game/core/Level.h"
#include "game/runner/food/DonutSettings.h"

namespace game {

void UpgradeDoor::ProcessDoor(FoodBehaviour& food) {
    if (m_ImageParent) m_ImageParent->SetActive(false);
    food.GetUpgraded(m_SpecificUpdate, m_UpgradeTier);
    // Comes after the upgrade, so the base door's handling runs on the item once it has been
    // upgraded.
    Door::ProcessDoor(food);
}

void UpgradeDoor::OnEnable() {
    m_ItemEquippedConnection = EventManager::ItemEquippedEvent().Connect([this] { OnItemEquippedEvent(); });
}

void UpgradeDoor::OnDisable() {
    m_ItemEquippedConnection.Disconnect();
}

void UpgradeDoor::Start() {
    ApplySprinkleColor();
    ShowLevelIcon();
}

void UpgradeDoor::OnItemEquippedEvent() {
    ApplySprinkleColor();
}

void UpgradeDoor::ApplySprinkleColor() {
    if (!m_IsSprinkler) return;
    const std::optional<glm::vec4> color = DonutSprinkleColor();
    // Without settings there is no colour, and the particles keep the one they have.
    if (!color) return;
    for (const auto& particles : m_Particles)
        if (particles) particles->SetColor(*color);
}

void UpgradeDoor::ShowLevelIcon() {
    if (!m_ImageParent) return;
    auto* image = m_ImageParent->GetComponent<engine::Image>();
    if (!image) return;
    const Level* level = GetGameObject().GetComponentInParent<Level>();
    if (!level) return;
    // With three sprites, types 0 to 2 pass. The sign is tested first because a negative type cast
    // to size_t would become huge.
    if (level->Type < 0 || static_cast<size_t>(level->Type) >= m_Sprites.size()) {
        // A short sprite list is an authoring fault; the authored icon stays.
        engine::Debug::LogError(engine::Format("UpgradeDoor '{0}' has no icon for food type {1}",
                                               GetGameObject().GetName(), level->Type));
        return;
    }
    image->SetSprite(m_Sprites[static_cast<size_t>(level->Type)]);
}

std::optional<glm::vec4> UpgradeDoor::DonutSprinkleColor() const {
    if (!m_DonutSettings) return std::nullopt;
    return m_DonutSettings->SprinkleColor;
}

}  // namespace game
