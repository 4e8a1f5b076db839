/*
 * Picks one of three lists by bake count and returns its first record of the wanted tier, or logs
 * and returns null.
 */
#include "game/runner/food/HamburgerSettings.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace game {

const HamburgerSettings::Hamburger* HamburgerSettings::GetHamburger(FoodBehaviour::FoodTier tier,
                                                                    int32_t bakeCount) const {
    // Any count other than 0 or 1 falls to the burnt list, so 2 and 3 give the same record.
    const std::vector<Hamburger>& hamburgers = bakeCount == 0   ? UncookedHamburgers
                                               : bakeCount == 1 ? CookedHamburgers
                                                                : BurntHamburgers;
    for (const Hamburger& hamburger : hamburgers)
        if (hamburger.FoodTier == tier) return &hamburger;
    engine::Debug::LogError(engine::Format("HamburgerSettings: no hamburger of tier {0} for bake count {1}",
                                           static_cast<int32_t>(tier), bakeCount));
    return nullptr;
}

}  // namespace game
