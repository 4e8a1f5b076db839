/*
 * Finds a pizza's record by choosing a list from the bake count and scanning it for the tier. The
 * pointer returned points into that list, so it must not be kept across changes to the list's
 * size.
 */
#include "game/runner/food/PizzaSettings.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace game {

const PizzaSettings::Pizza* PizzaSettings::GetPizza(FoodBehaviour::FoodTier tier, int32_t bakeCount) const {
    const std::vector<Pizza>& pizzas = bakeCount == 0   ? UncookedPizzas
                                       : bakeCount == 1 ? CookedPizzas
                                                        : BurntPizzas;
    for (const Pizza& pizza : pizzas)
        if (pizza.FoodTier == tier) return &pizza;
    engine::Debug::LogError(engine::Format("PizzaSettings: no pizza of tier {0} for bake count {1}",
                                           static_cast<int32_t>(tier), bakeCount));
    return nullptr;
}

}  // namespace game
