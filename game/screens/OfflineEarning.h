#pragma once
// The offline-earnings calculator: static functions without state, so nothing to own or reset.
// Results are whole coins; anything that would pass the unsigned 64-bit range saturates.
#include <cstdint>

namespace game {

class OfflineEarning {
public:
    // Price curve of an upgrade level: exp(level * 0.1823) * 166.72, halves to even.
    static uint64_t GetCost(int32_t level);
    // 0 for value <= 0 (or not a number); otherwise the nearest multiple of 10, halves to even.
    static uint64_t MakeTenTimes(double value);
    // Coins for `hours` away at the stored upgrade level: linear in the first hour, then
    // logarithmic. Negative hours (a clock set back) give 0.
    static uint64_t GetOfflineResult(double hours);

    static constexpr double kCostGrowth = 0.1823;
    static constexpr double kCostBase = 166.72;
    static constexpr int32_t kDefaultReward = 8;
    static constexpr float kDefaultFactor = 1.0f;
};

}  // namespace game
