/*
 * Finds a donut's record in two steps: the open flag and bake count choose one of six lists, then
 * a scan returns the first entry of the tier.
 */
#include "game/runner/food/DonutSettings.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace game {

const DonutSettings::Donut* DonutSettings::GetDonut(FoodBehaviour::FoodTier tier, bool isOpen,
                                                    int32_t bakeCount) const {
    // For example, an open donut with count 2 reads BurntDonutsWithHole, a closed one with count 1
    // reads CookedDonuts.
    const std::vector<Donut>& donuts = isOpen ? (bakeCount == 0   ? UncookedDonutsWithHole
                                                 : bakeCount == 1 ? CookedDonutsWithHole
                                                                  : BurntDonutsWithHole)
                                              : (bakeCount == 0   ? UncookedDonuts
                                                 : bakeCount == 1 ? CookedDonuts
                                                                  : BurntDonuts);
    // The result points into the list itself, so resizing that vector invalidates it.
    for (const Donut& donut : donuts)
        if (donut.FoodTier == tier) return &donut;
    engine::Debug::LogError(engine::Format("DonutSettings: no {0} donut of tier {1} for bake count {2}",
                                           isOpen ? "open" : "closed", static_cast<int32_t>(tier),
                                           bakeCount));
    return nullptr;
}

}  // namespace game
