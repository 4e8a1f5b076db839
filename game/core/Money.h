#pragma once
// Coin arithmetic. Money is whole coins in int32 and never wraps: a result beyond the range
// saturates at INT32_MAX or INT32_MIN. Stateless free functions.
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

constexpr int32_t kMoneyMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMoneyMin = std::numeric_limits<int32_t>::min();

// Clamps a wide value into the money range.
constexpr int32_t SaturateToInt32(int64_t value) {
    return value > kMoneyMax ? kMoneyMax : value < kMoneyMin ? kMoneyMin : static_cast<int32_t>(value);
}

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    return SaturateToInt32(int64_t{a} + int64_t{b});
}

constexpr int32_t SaturatingSub(int32_t a, int32_t b) {
    return SaturateToInt32(int64_t{a} - int64_t{b});
}

constexpr int32_t SaturatingMul(int32_t a, int32_t b) {
    return SaturateToInt32(int64_t{a} * int64_t{b});
}

// Money times a factor (a multiplier, a percentage), truncated toward zero like a plain integer
// cast, then saturated. A NaN factor gives 0. Floats promote to this overload.
inline int32_t SaturatingMul(int32_t money, double factor) {
    const double product = static_cast<double>(money) * factor;
    if (std::isnan(product)) return 0;
    if (product >= static_cast<double>(kMoneyMax)) return kMoneyMax;
    if (product <= static_cast<double>(kMoneyMin)) return kMoneyMin;
    return static_cast<int32_t>(product);
}

// Money from a single-precision product (a table price times a multiplier), truncated toward zero
// like a plain cast, then saturated.
inline int32_t TruncateMoney(float value) {
    return SaturatingMul(int32_t{1}, static_cast<double>(value));
}

}  // namespace game
