#pragma once
// A top-level shop tab of one or more item categories, optionally with tier tabs below it. A
// component on its tab object; see ShopFilter for ownership.
#include <cstdint>
#include <vector>

#include "game/shop/ShopFilter.h"

namespace game {

class ShopCategoryFilter : public ShopFilter {
public:
    // Set in the scene.
    std::vector<ShopItemCategory> Categories;

    // The first entry of Categories, or Pizza when there is none.
    ShopItemCategory FirstCategory() const;

    int32_t GetWatchAndRewardCoinPrice() const override;
    int32_t GetUnlockRandomPrice() const override;
    // With an active tier tab: its price for (the first category, 0); else the slot (the first
    // category, tier). The category argument is not used.
    int32_t GetWatchAndRewardCoinPrice(ShopItemCategory category, int32_t tier) const override;
    int32_t GetUnlockRandomPrice(ShopItemCategory category, int32_t tier) const override;
    bool Condition(const ShopItem& shopItem) const override;
};

}  // namespace game
