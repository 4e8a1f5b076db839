#pragma once
// A shop tab of one food tier, below a category tab. A component on its tab object; it resizes
// its own rectangle so the selected tier stands out. See ShopFilter for ownership.
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/ShopFilter.h"

namespace game {

class ShopTierFilter : public ShopFilter {
public:
    static constexpr glm::vec2 kActiveSize{224.0f, 96.0f};
    static constexpr glm::vec2 kInactiveSize{194.0f, 61.0f};

    // Set in the scene.
    int32_t Tier = 0;

    int32_t GetWatchAndRewardCoinPrice() const override;
    int32_t GetUnlockRandomPrice() const override;
    // With an active sub-tab: its price for (Hand, Tier); else the slot (category, Tier).
    int32_t GetWatchAndRewardCoinPrice(ShopItemCategory category, int32_t tier) const override;
    int32_t GetUnlockRandomPrice(ShopItemCategory category, int32_t tier) const override;
    bool Condition(const ShopItem& shopItem) const override;

protected:
    void Awake() override;
    void OnIsActiveChanged() override;

private:
    engine::Ref<engine::RectTransform> m_RectTransform;
};

}  // namespace game
