/*
 * Finds the hamburger's record by tier and bake count, or gives null when no settings are assigned
 * to the item.
 */
#include "game/runner/food/HamburgerBehaviour.h"

#include "game/runner/food/HamburgerSettings.h"

namespace game {

const FoodKindBehaviour::Record* HamburgerBehaviour::FindRecord(FoodTier tier, bool /*withHole*/,
                                                                int32_t bakeCount) const {
    return m_HamburgerSettings ? m_HamburgerSettings->GetHamburger(tier, bakeCount) : nullptr;
}

}  // namespace game
