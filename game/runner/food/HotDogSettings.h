#pragma once
// The hot dog's data asset: per bake state one record per tier. Shared (std::shared_ptr) by the
// hot dogs that name it; the shop writes equipped skins into the records.
#include <cstdint>
#include <vector>

#include "game/runner/food/FoodBehaviour.h"
#include "game/runner/food/PizzaSettings.h"

namespace game {

class HotDogSettings {
public:
    // The same four fields as the pizza's record, so the shop treats every kind alike.
    using HotDog = PizzaSettings::Pizza;

    std::vector<HotDog> UncookedHotdogs;
    std::vector<HotDog> CookedHotdogs;
    std::vector<HotDog> BurntHotdogs;

    // Uncooked for 0, cooked for 1, burnt for any other count; the first record of `tier`.
    // Null, and logged, when the array holds no record of that tier.
    const HotDog* GetHotDog(FoodBehaviour::FoodTier tier, int32_t bakeCount) const;
};

}  // namespace game
