#pragma once
// The small text grammars inside the remote settings. Stateless free functions: each logs its
// fixed "Config ..." error line and returns none, or what it read so far, instead of failing.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/ConfigModels.h"

namespace game {

// A level order may name at most this many numbers (repeats included); a longer one fails like
// any other unexpected error, keeping what was read before the piece that overran it.
inline constexpr int64_t LevelOrderLimit = 100000;

// "1-3, 7, 5-4, 2" -> 1, 2, 3, 7, 5, 4: numbers and ranges either way, repeats dropped.
// A missing text (nullopt) is an unexpected error and gives an empty list.
std::optional<std::vector<int32_t>> ParseLevelOrder(std::optional<std::string_view> text);

// "Donut-11,Hotdog-21" -> {Donut: 11, Hotdog: 21}; pieces without "-" are skipped.
std::optional<std::map<std::string, int32_t>> ParseFoodStarts(std::optional<std::string_view> text);

// "0-1-0, 500-1.5-2" -> unlock prices, reward multipliers, rewarded-video counts.
std::optional<RestaurantData> ParseRestaurantPrices(std::optional<std::string_view> text);

// The model's four integer texts, in field order; none unless all four read.
std::optional<MenuUpgradeData> ParseMenuUpgrade(const MenuUpgradeConfigModel& model);

// "5, 3,3,10" -> 3, 5, 10: sorted, repeats dropped.
std::optional<std::vector<int32_t>> ParseRateUsLevels(std::string_view text);

// "a, b ,a" -> a, b: pieces trimmed at both ends, repeats dropped; "-1" gives none.
std::optional<std::vector<std::string>> ParseChestItemSet(std::string_view text);

}  // namespace game
