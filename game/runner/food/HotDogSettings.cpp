/*
 * Chooses the uncooked, cooked or burnt list by bake count and returns its first record of the
 * tier, or logs and returns null.
 */
#include "game/runner/food/HotDogSettings.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace game {

const HotDogSettings::HotDog* HotDogSettings::GetHotDog(FoodBehaviour::FoodTier tier,
                                                        int32_t bakeCount) const {
    const std::vector<HotDog>& hotDogs = bakeCount == 0   ? UncookedHotdogs
                                         : bakeCount == 1 ? CookedHotdogs
                                                          : BurntHotdogs;
    // The result points into the list itself, so it holds only until that list is resized or
    // replaced.
    for (const HotDog& hotDog : hotDogs)
        if (hotDog.FoodTier == tier) return &hotDog;
    engine::Debug::LogError(engine::Format("HotDogSettings: no hot dog of tier {0} for bake count {1}",
                                           static_cast<int32_t>(tier), bakeCount));
    return nullptr;
}

}  // namespace game
