#pragma once
// The catalogue asset: every shop item in catalogue order, which is the order of the shop grid,
// of loading and of choosing a gift. Shared by the scene that names it.
#include <vector>

#include "game/shop/ShopItem.h"

namespace game {

struct ShopInventory {
    std::vector<ShopItemPtr> Items;
};

}  // namespace game
