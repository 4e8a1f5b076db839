#pragma once
// A component of pizza models holding one child object per topping look; it dies with its model.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class PizzaToppings : public engine::Component {
public:
    static constexpr size_t kBakedStep = 1;
    static constexpr size_t kBurntStep = 2;

    // Set on the model template, in order; index 1 is the baked look, 2 the burnt one.
    std::vector<engine::Ref<engine::GameObject>> m_ToppingSteps;

    void GetBaked();
    void Burn();

private:
    // Shows only `step`; a model with fewer steps is reported and left as it is.
    void ShowOnly(size_t step);
};

}  // namespace game
