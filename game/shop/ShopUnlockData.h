#pragma once
// The price groups of the shop's random unlock: which group a slot belongs to and what the group
// costs. Plain values.
#include <cstdint>

namespace game {

enum class ShopUnlockKey : int32_t { Food1 = 0, Food2 = 1, Food3 = 2, Hand = 3, Shovel = 4 };

struct ShopUnlockData {
    int32_t Price = 600;
    // Added for every item already owned in the slot.
    int32_t PriceIncrease = 50;

    friend bool operator==(const ShopUnlockData&, const ShopUnlockData&) = default;
};

}  // namespace game
