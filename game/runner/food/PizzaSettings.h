#pragma once
// The pizza's data asset: per bake state one record per tier. Shared (std::shared_ptr) by the
// pizzas that name it; the shop writes equipped skins into the records.
#include <cstdint>
#include <vector>

#include "engine/scene/Template.h"
#include "game/runner/food/FoodBehaviour.h"

namespace game {

class PizzaSettings {
public:
    struct Pizza {
        FoodBehaviour::FoodTier FoodTier = FoodBehaviour::FoodTier::Dough;
        engine::TemplatePtr ModelPrefab;
        int32_t AdditionalPrice = 0;
        int32_t BonusPercentage = 0;
    };

    std::vector<Pizza> UncookedPizzas;
    std::vector<Pizza> CookedPizzas;
    std::vector<Pizza> BurntPizzas;

    // Uncooked for 0, cooked for 1, burnt for any other count; the first record of `tier`.
    // Null, and logged, when the array holds no record of that tier.
    const Pizza* GetPizza(FoodBehaviour::FoodTier tier, int32_t bakeCount) const;
};

}  // namespace game
