#pragma once
// The fruit machine on the track; a component of the level object, dying with it (its cycling
// call and stamping tween die with it). Its fruit models are objects of the machine; the
// templates it hands out are shared.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"

namespace engine {
class GameObject;
}

namespace game {

class FruitMachineBehaviour : public engine::Component {
public:
    // Set on the scene object.
    float m_MinY = 0.0f;
    float m_MaxY = 0.0f;
    bool m_ChangeFruit = false;
    // The fruit models shown on the machine, and the templates handed to items, parallel to them.
    std::vector<engine::Ref<engine::GameObject>> m_Fruits;
    std::vector<engine::TemplatePtr> m_FruitPrefabs;
    // The position in m_Indexes of the fruit on show.
    int32_t index = 0;
    // The order in which the fruits are shown; every entry must name a fruit and its template.
    std::vector<int32_t> m_Indexes{0, 1, 2};

    // The template of the fruit on show at this moment (null, logged, when the order names none).
    engine::TemplatePtr GetFruitPrefab();

protected:
    // Hides only as many fruit models as the order has entries: extra models stay as authored.
    void Awake() override;

private:
    static constexpr float kChangeSeconds = 0.2f;

    void ChangeFruit();
    // The fruit model at `position` of the order, or null.
    engine::GameObject* FruitAt(int32_t position) const;
    // Logs each order entry that names no fruit or no template.
    void CheckOrder() const;
};

}  // namespace game
