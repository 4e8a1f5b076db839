/*
 * Sorts categories into food and other items, and converts them to and from text through one
 * shared table.
 */
#include "game/shop/ShopItemCategory.h"

#include <array>
#include <utility>

namespace game {
namespace {

// A new category needs a row here and a larger array size. Without a row, Name gives "Unknown" for
// it and Parse cannot return it.
constexpr std::array<std::pair<ShopItemCategory, std::string_view>, 5> kNames{{
    {ShopItemCategory::Pizza, "Pizza"},
    {ShopItemCategory::Hand, "Hand"},
    {ShopItemCategory::Shovel, "Shovel"},
    {ShopItemCategory::Hotdog, "Hotdog"},
    {ShopItemCategory::Donut, "Donut"},
}};

}  // namespace

bool ShopItemCategoryExtensions::IsFood(ShopItemCategory category) {
    return category == ShopItemCategory::Pizza || category == ShopItemCategory::Hotdog ||
           category == ShopItemCategory::Donut;
}

std::string_view ShopItemCategoryExtensions::Name(ShopItemCategory category) {
    for (const auto& [value, name] : kNames)
        if (value == category) return name;
    return "Unknown";
}

std::optional<ShopItemCategory> ShopItemCategoryExtensions::Parse(std::string_view name) {
    // The comparison is exact, so "pizza" gives none.
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

}  // namespace game
