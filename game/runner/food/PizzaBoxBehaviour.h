#pragma once
// One end box of a level played without the restaurant; a component of the level object, dying
// with it. Items put into it become children of its spots and die with the box.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
class TriggerVolume;
}  // namespace engine

namespace game {

class PizzaBoxBehaviour : public engine::Component {
public:
    // Set on the template. The animated part's own active flag tells box from paper.
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::TriggerVolume> m_Collider;  // tag "PizzaBox"
    engine::Ref<engine::GameObject> m_Target;
    engine::Ref<engine::GameObject> m_HotdogPaper;

    // Where an item is put: the box spot while the box is shown, else the paper spot. Null when
    // that spot is missing.
    engine::Transform* Target() const;
    // No second item enters.
    void Deactivate();
    void StartAnimation(bool shouldGoAway, bool useBox);

protected:
    void Start() override;

private:
    static constexpr float kGoAwayDistance = 2.0f;
    static constexpr float kGoAwaySeconds = 1.0f;
    static constexpr float kGoAwayDelay = 0.45f;
};

}  // namespace game
