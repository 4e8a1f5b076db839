/*
 * Checks 32-bit money arithmetic that stops at the ends of the range instead of wrapping. Tables
 * cover addition, subtraction and multiplication by an integer or by a fractional factor, with
 * most rows placed at or next to a limit.
 */
#include "game/core/Money.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(MoneyTest, AdditionAndSubtractionSaturate) {
    struct Case {
        int32_t a, b, sum, difference;
    };
    // With b at kMin, 0 - kMin would be 2147483648 and is clamped, while -1 - kMin is exactly kMax
    // and fits.
    const Case cases[] = {
        {2, 3, 5, -1},
        {-7, 7, 0, -14},
        {kMax, 1, kMax, kMax - 1},
        {kMax, kMax, kMax, 0},
        {kMin, -1, kMin, kMin + 1},
        {kMin, 1, kMin + 1, kMin},
        {kMin, kMax, -1, kMin},
        {0, kMin, kMin, kMax},  // -INT32_MIN does not fit
        {-1, kMin, kMin, kMax},
        {kMax - 10, 10, kMax, kMax - 20},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(SaturatingSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
    }
    static_assert(SaturatingAdd(kMax, 1) == kMax, "usable in constant expressions");
}

TEST(MoneyTest, MultiplicationSaturates) {
    struct IntCase {
        int32_t a, b, product;
    };
    // 65536 * 65536 is 2 to the power 32, which would wrap to 0 in 32 bits.
    const IntCase ints[] = {
        {6, 7, 42}, {-6, 7, -42}, {65536, 65536, kMax}, {-65536, 65536, kMin}, {kMin, -1, kMax}, {kMax, 0, 0},
    };
    for (const auto& c : ints) EXPECT_EQ(SaturatingMul(c.a, c.b), c.product) << c.a << " * " << c.b;

    struct FactorCase {
        int32_t money;
        double factor;
        int32_t product;
    };
    // 7 * 1.5 is 10.5 and becomes 10. Infinity clamps by the sign of the product, and NaN gives 0.
    const FactorCase factors[] = {
        {10, 1.5, 15},
        {7, 1.5, 10},    // truncated, not rounded
        {-7, 1.5, -10},  // toward zero
        {100, 0.0, 0},
        {kMax, 2.0, kMax},
        {kMax, -2.0, kMin},
        {1, std::numeric_limits<double>::infinity(), kMax},
        {-1, std::numeric_limits<double>::infinity(), kMin},
        {5, std::numeric_limits<double>::quiet_NaN(), 0},
        {kMax, 1.0, kMax},
        {kMin, 1.0, kMin},
    };
    for (const auto& c : factors)
        EXPECT_EQ(SaturatingMul(c.money, c.factor), c.product) << c.money << " * " << c.factor;
    // The integer overload would cut 2.5 to 2 and give 6.
    EXPECT_EQ(SaturatingMul(3, 2.5f), 7);  // floats take the factor overload
}

TEST(MoneyTest, WideValuesClampIntoRange) {
    // The braces widen kMax before the addition, so the sum itself does not overflow.
    EXPECT_EQ(SaturateToInt32(int64_t{kMax} + 1), kMax);
    EXPECT_EQ(SaturateToInt32(int64_t{kMin} - 1), kMin);
    EXPECT_EQ(SaturateToInt32(-12), -12);
}

}  // namespace
}  // namespace game
