/*
 * Gives a shop tab bound to one tier its prices, its item match and its size. The price getters
 * without arguments forward to the overloads with the Hand category; those ask the active sub-tab
 * first, then the shop manager, and answer 0 when there is no manager. When the active state
 * changes, the base class handles it first, then the rectangle takes the active or inactive size.
 */
#include "game/shop/ShopTierFilter.h"

#include "engine/core/GameObject.h"
#include "game/shop/ShopManager.h"

namespace game {

void ShopTierFilter::Awake() {
    m_RectTransform = GetGameObject().GetComponent<engine::RectTransform>();
    ShopFilter::Awake();
}

int32_t ShopTierFilter::GetWatchAndRewardCoinPrice() const {
    return GetWatchAndRewardCoinPrice(ShopItemCategory::Hand, Tier);
}

int32_t ShopTierFilter::GetUnlockRandomPrice() const {
    return GetUnlockRandomPrice(ShopItemCategory::Hand, Tier);
}

// The passed tier is ignored: a tab with Tier 1 that is called with 3 still asks for tier 1.
int32_t ShopTierFilter::GetWatchAndRewardCoinPrice(ShopItemCategory category, int32_t /*tier*/) const {
    if (const ShopFilter* sub = ActiveSubFilter())
        return sub->GetWatchAndRewardCoinPrice(ShopItemCategory::Hand, Tier);
    const ShopManager* shop = ShopManager::Instance();
    return shop ? shop->GetWatchAndRewardCoinPrice(category, Tier) : 0;
}

int32_t ShopTierFilter::GetUnlockRandomPrice(ShopItemCategory category, int32_t /*tier*/) const {
    if (const ShopFilter* sub = ActiveSubFilter())
        return sub->GetUnlockRandomPrice(ShopItemCategory::Hand, Tier);
    const ShopManager* shop = ShopManager::Instance();
    return shop ? shop->GetUnlockRandomPrice(category, Tier) : 0;
}

bool ShopTierFilter::Condition(const ShopItem& shopItem) const {
    return shopItem.Tier == Tier;
}

// Tabs switched before their first showing have not woken yet: their rectangle is fetched here.
void ShopTierFilter::OnIsActiveChanged() {
    ShopFilter::OnIsActiveChanged();
    if (!m_RectTransform) m_RectTransform = GetGameObject().GetComponent<engine::RectTransform>();
    if (engine::RectTransform* rect = m_RectTransform.Get())
        rect->SetSizeDelta(IsActive() ? kActiveSize : kInactiveSize);
}

}  // namespace game
