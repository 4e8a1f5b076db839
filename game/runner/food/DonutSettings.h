#pragma once
// The donut's data asset: per bake state one record per tier, closed and with a hole, and the
// colour of the sprinkle doors. Shared (std::shared_ptr) by the donuts and doors that name it;
// the shop writes equipped skins into it.
#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

#include "game/runner/food/FoodBehaviour.h"
#include "game/runner/food/PizzaSettings.h"

namespace game {

class DonutSettings {
public:
    // The same four fields as the pizza's record, so the shop treats every kind alike.
    using Donut = PizzaSettings::Pizza;

    std::vector<Donut> UncookedDonuts;
    std::vector<Donut> CookedDonuts;
    std::vector<Donut> BurntDonuts;
    std::vector<Donut> UncookedDonutsWithHole;
    std::vector<Donut> CookedDonutsWithHole;
    std::vector<Donut> BurntDonutsWithHole;
    // Start colour of the sprinkle doors' particles (RGBA, 0 to 1).
    glm::vec4 SprinkleColor{1.0f};

    // `isOpen` picks the with-hole arrays; then uncooked for 0, cooked for 1, burnt for any other
    // count; the first record of `tier`. Null, and logged, when there is none.
    const Donut* GetDonut(FoodBehaviour::FoodTier tier, bool isOpen, int32_t bakeCount) const;
};

}  // namespace game
