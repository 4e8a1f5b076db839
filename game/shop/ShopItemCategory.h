#pragma once
// The kinds of shop items and their helpers. Plain values; stateless.
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class ShopItemCategory : int32_t { Pizza = 0, Hand = 1, Shovel = 2, Hotdog = 3, Donut = 4 };

class ShopItemCategoryExtensions {
public:
    // Pizza, hot dog and donut skins go into the food settings; the others onto the runner.
    static bool IsFood(ShopItemCategory category);
    // "Pizza", "Hand", "Shovel", "Hotdog", "Donut"; "Unknown" for any other value.
    static std::string_view Name(ShopItemCategory category);
    // The inverse of Name; none for any other text.
    static std::optional<ShopItemCategory> Parse(std::string_view name);
};

}  // namespace game
