#pragma once
// A gate that raises every item passing through it by one tier, or to its own tier. A scene
// component of the level object; its icon stays hidden for the rest of the level once used.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/runner/food/FoodBehaviour.h"
#include "game/runner/track/Door.h"

namespace engine {
class GameObject;
class ParticleEffect;
}  // namespace engine

namespace game {

class DonutSettings;

class UpgradeDoor : public Door {
public:
    using Door::ProcessDoor;

    // Set in the editor.
    // True: items go straight to m_UpgradeTier; false: one tier up.
    bool m_SpecificUpdate = false;
    FoodBehaviour::FoodTier m_UpgradeTier = FoodBehaviour::FoodTier::Dough;
    // Holds the icon: an Image whose sprite shows the level's food.
    engine::Ref<engine::GameObject> m_ImageParent;
    // Sprite names indexed by the level's food type.
    std::vector<std::string> m_Sprites;
    // A sprinkle door: its particles take the equipped donut skin's sprinkle colour.
    bool m_IsSprinkler = false;
    std::vector<engine::Ref<engine::ParticleEffect>> m_Particles;
    std::shared_ptr<const DonutSettings> m_DonutSettings;

    void ProcessDoor(FoodBehaviour& food) override;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void OnItemEquippedEvent();
    void ApplySprinkleColor();
    void ShowLevelIcon();
    std::optional<glm::vec4> DonutSprinkleColor() const;

    engine::Connection m_ItemEquippedConnection;
};

}  // namespace game
