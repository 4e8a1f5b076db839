#pragma once
// A ketchup or mustard sprinkler on the track; a component of the level object, dying with it.
// It only supplies the sauce templates: each burger or hot dog puts the sauce on itself.
#include "engine/core/Component.h"
#include "engine/scene/Template.h"

namespace engine {
class Transform;
}

namespace game {

class SprinklerBehaviour : public engine::Component {
public:
    enum class SprinklerType : int32_t { Ketchup = 0, Mustard = 1 };

    // Set on the scene object.
    engine::TemplatePtr m_Prefab;
    // The sauce a hot dog takes while it is still at tier Dough.
    engine::TemplatePtr m_DoughVersionPrefab;
    bool m_IsMobile = false;
    SprinklerType m_Type = SprinklerType::Ketchup;

    const engine::TemplatePtr& Prefab() const { return m_Prefab; }
    const engine::TemplatePtr& DoughVersionPrefab() const { return m_DoughVersionPrefab; }
    SprinklerType Type() const { return m_Type; }

    // Sways `transform` 0.1 towards the track's centre and back, for ever; every mobile sauce
    // machine moves this way.
    static void StartSway(engine::Transform& transform);

protected:
    void Start() override;

private:
    static constexpr float kSwayDistance = 0.1f;
    static constexpr float kSwaySeconds = 0.6f;
};

}  // namespace game
