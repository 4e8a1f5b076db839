#pragma once
// One equipment slot: a category and a tier. A plain value, compared and hashed by both fields.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "game/shop/ShopItemCategory.h"

namespace game {

struct ShopItemTier {
    ShopItemCategory Category = ShopItemCategory::Pizza;
    int32_t Tier = 0;

    friend bool operator==(const ShopItemTier&, const ShopItemTier&) = default;
};

}  // namespace game

template <>
struct std::hash<game::ShopItemTier> {
    size_t operator()(const game::ShopItemTier& slot) const noexcept {
        const auto category = static_cast<uint64_t>(static_cast<uint32_t>(slot.Category));
        const auto tier = static_cast<uint64_t>(static_cast<uint32_t>(slot.Tier));
        return std::hash<uint64_t>{}((category << 32) | tier);
    }
};
