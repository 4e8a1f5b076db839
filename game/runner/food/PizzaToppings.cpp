/*
 * Switches a pizza model between its topping looks by activating one step object and deactivating
 * the others.
 */
#include "game/runner/food/PizzaToppings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace game {

void PizzaToppings::GetBaked() {
    ShowOnly(kBakedStep);
}

void PizzaToppings::Burn() {
    ShowOnly(kBurntStep);
}

void PizzaToppings::ShowOnly(size_t step) {
    // Tested before anything is hidden: with two steps, Burn asks for index 2, 2 >= 2 holds, and
    // the current look stays.
    if (step >= m_ToppingSteps.size()) {
        engine::Debug::LogError(engine::Format("PizzaToppings on '{0}' has no step {1}",
                                               GetGameObject().GetName(), static_cast<int32_t>(step)));
        return;
    }
    for (size_t i = 0; i < m_ToppingSteps.size(); ++i)
        if (engine::GameObject* object = m_ToppingSteps[i].Get()) object->SetActive(i == step);
}

}  // namespace game
