/*
 * Shows either the pizza box or the paper, chosen once in Start from the level's food type, and
 * later tells callers where an item goes. The choice is kept only in the active flag of the
 * animator's object, which Target reads back, so Start has to run before Target's answer fits the
 * level. Deactivate and StartAnimation don't depend on each other.
 */
#include "game/runner/food/PizzaBoxBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/runner/food/FoodBehaviour.h"

namespace game {

namespace {

// The current level, else the level this box was placed in.
const Level* FindLevel(const engine::GameObject& box) {
    if (const GameManager* manager = GameManager::Instance())
        if (const Level* level = manager->CurrentLevel.Get()) return level;
    // Reached when there is no manager or it has no current level yet.
    return box.GetComponentInParent<Level>();
}

}  // namespace

void PizzaBoxBehaviour::Start() {
    const Level* level = FindLevel(GetGameObject());
    if (!level) {
        engine::Debug::LogError("PizzaBox '" + GetGameObject().GetName() + "' is outside a level");
        return;
    }
    // Every type other than Pizza gets the paper, not just hot dogs.
    const bool pizza = level->Type == static_cast<int32_t>(FoodBehaviour::FoodType::Pizza);
    if (engine::GameObject* paper = m_HotdogPaper.Get()) paper->SetActive(!pizza);
    if (engine::Animator* animator = m_Animator.Get()) animator->GetGameObject().SetActive(pizza);
}

engine::Transform* PizzaBoxBehaviour::Target() const {
    const engine::Animator* animator = m_Animator.Get();
    const bool boxShown = animator && animator->GetGameObject().IsActiveSelf();
    engine::GameObject* spot = boxShown ? m_Target.Get() : m_HotdogPaper.Get();
    return spot ? &spot->GetTransform() : nullptr;
}

void PizzaBoxBehaviour::Deactivate() {
    if (engine::TriggerVolume* collider = m_Collider.Get()) collider->SetEnabled(false);
}

void PizzaBoxBehaviour::StartAnimation(bool shouldGoAway, bool useBox) {
    engine::Animator* animator = m_Animator.Get();
    if (useBox && animator) animator->SetTrigger("Collect");
    if (!shouldGoAway) return;
    engine::GameObject* target = m_Target.Get();
    if (!target || !animator) {
        engine::Debug::LogError("PizzaBox '" + GetGameObject().GetName() + "' cannot move its spot away");
        return;
    }
    engine::Transform& spot = target->GetTransform();
    // The direction is the animator's own right, so it follows how the box is turned. The end
    // point is fixed here, before the delay; the move ends 0.45 + 1.0 = 1.45 seconds after this
    // call.
    const glm::vec3 away = spot.GetPosition() + kGoAwayDistance * animator->GetTransform().Right();
    engine::Tweens::Move(spot, away, kGoAwaySeconds).SetDelay(kGoAwayDelay);
}

}  // namespace game
