#pragma once
// The hamburger kind of food item. Owns its model, sauces and flag as child objects; they die
// with it (the model is replaced on every upgrade and bake).
#include <memory>

#include "game/runner/food/SaucedFoodBehaviour.h"

namespace game {

class HamburgerSettings;

class HamburgerBehaviour : public SaucedFoodBehaviour {
public:
    HamburgerBehaviour() : SaucedFoodBehaviour(FoodType::Hamburger) {}

    // Set on the object template.
    std::shared_ptr<const HamburgerSettings> m_HamburgerSettings;

protected:
    const Record* FindRecord(FoodTier tier, bool withHole, int32_t bakeCount) const override;
    bool HasSettings() const override { return m_HamburgerSettings != nullptr; }
};

}  // namespace game
