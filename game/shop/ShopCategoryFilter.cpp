/*
 * Decides which items a tab shows and what its random unlock costs. Prices come from the active
 * sub-filter or, without one, from the shop manager for the first category; with neither they are
 * 0.
 */
#include "game/shop/ShopCategoryFilter.h"

#include <algorithm>

#include "game/shop/ShopManager.h"

namespace game {

ShopItemCategory ShopCategoryFilter::FirstCategory() const {
    return Categories.empty() ? ShopItemCategory::Pizza : Categories.front();
}

int32_t ShopCategoryFilter::GetWatchAndRewardCoinPrice() const {
    return GetWatchAndRewardCoinPrice(FirstCategory(), 0);
}

int32_t ShopCategoryFilter::GetUnlockRandomPrice() const {
    return GetUnlockRandomPrice(FirstCategory(), 0);
}

int32_t ShopCategoryFilter::GetWatchAndRewardCoinPrice(ShopItemCategory /*category*/, int32_t tier) const {
    // The sub-filter is asked for tier 0 whatever the caller passed, so a request for tier 2
    // matters only when no sub-filter is active.
    if (const ShopFilter* sub = ActiveSubFilter()) return sub->GetWatchAndRewardCoinPrice(FirstCategory(), 0);
    const ShopManager* shop = ShopManager::Instance();
    return shop ? shop->DivideByWatchMultiplier(shop->GetUnlockRandomPrice(FirstCategory(), tier)) : 0;
}

int32_t ShopCategoryFilter::GetUnlockRandomPrice(ShopItemCategory /*category*/, int32_t tier) const {
    if (const ShopFilter* sub = ActiveSubFilter()) return sub->GetUnlockRandomPrice(FirstCategory(), 0);
    const ShopManager* shop = ShopManager::Instance();
    return shop ? shop->GetUnlockRandomPrice(FirstCategory(), tier) : 0;
}

bool ShopCategoryFilter::Condition(const ShopItem& shopItem) const {
    // Matches all listed categories, though prices use only the first. An empty list matches no
    // item, even though FirstCategory then answers Pizza.
    return std::find(Categories.begin(), Categories.end(), shopItem.ItemCategory) != Categories.end();
}

}  // namespace game
