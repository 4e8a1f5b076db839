/*
 * Turns hours away into a coin amount. The hours are shaped into a reward, scaled by the cost of
 * the level after the stored one, and the product is rounded to a multiple of ten. Range checks
 * come before the integer casts, so overflow saturates.
 */
#include "game/screens/OfflineEarning.h"

#include <cmath>
#include <limits>

#include "game/config/Config.h"
#include "game/core/Money.h"
#include "game/core/Registry.h"

namespace game {
namespace {

constexpr uint64_t kMaxCoins = std::numeric_limits<uint64_t>::max();
// 2^64 as a double: every double below it converts to uint64 without overflow.
constexpr double kUnsignedLimit = 18446744073709551616.0;

// Independent of the process's floating-point rounding mode.
double RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double rest = value - floor;
    if (rest > 0.5) return floor + 1.0;
    if (rest < 0.5) return floor;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

uint64_t ToCoins(double value) {
    // Negated so that NaN ends here too; casting it to an integer would be undefined.
    if (!(value > 0.0)) return 0;
    if (value >= kUnsignedLimit) return kMaxCoins;
    return uint64_t(value);
}

}  // namespace

uint64_t OfflineEarning::GetCost(int32_t level) {
    return ToCoins(RoundHalfEven(std::exp(double(level) * kCostGrowth) * kCostBase));
}

uint64_t OfflineEarning::MakeTenTimes(double value) {
    if (!(value > 0.0)) return 0;
    const double tens = RoundHalfEven(value / 10.0);
    if (tens >= kUnsignedLimit / 10.0) return kMaxCoins - kMaxCoins % 10;
    return ToCoins(tens) * 10;
}

uint64_t OfflineEarning::GetOfflineResult(double hours) {
    const Config* config = Config::Instance();
    const double factor = config->GetOfflineEarningAdditionalFactor().value_or(kDefaultFactor);
    double effective = 0.0;
    // Both branches give 1 at exactly one hour, so the curve has no jump there.
    if (hours >= 1.0)
        effective =
            double(config->GetOfflineEarningReward().value_or(kDefaultReward)) * std::log10(hours) + 1.0;
    else if (hours >= 0.0)
        effective = hours;
    else
        return 0;  // also NaN: a pause date after now means the clock was set back
    const int32_t level = SaturatingAdd(Registry::OfflineEarningLevel(), 1);
    // With default settings, stored level 0 and 10 hours: effective is 8 * 1 + 1 = 9, GetCost(1)
    // is 200, and the result is 540.
    return MakeTenTimes(factor * effective * 60.0 * double(GetCost(level)) / 200.0);
}

}  // namespace game
