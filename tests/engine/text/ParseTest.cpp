/*
 * Checks the four number parsers, for float, double, int and int64, against accepted text, refused
 * text and the edges of each range. Each parser is used in two forms: one returns an optional that
 * is empty on refusal, the other returns a bool and writes through an out parameter. The shared
 * list of refused texts runs through all four, and the float and int tests add values that are
 * wrong just for their type. Out variables start with a recognisable number, so a refused parse
 * that wrote to them would show.
 */
#include "engine/text/Parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// Text every parser must refuse, whatever the number type.
const std::vector<std::string_view> kRejectedEverywhere = {
    "",
    " ",
    "\t\n",
    "1,5",
    "1 000",
    "1.5x",
    "x1",
    "nan",
    "NaN",
    "inf",
    "-inf",
    "Infinity",
    "0x10",
    "0x1p3",
    "+",
    "-",
    "+-1",
    "--1",
    "-+1",
    "1-",
    "\xC2\xA0"
    "1",         // no-break space
    "\xD9\xA1",  // an Arabic-Indic digit
    "1e",
    "1e+",
    ".",
    "1..5",
    "1.5.",
    "e5",
};

TEST(ParseTest, FloatsAcceptInvariantNumerals) {
    struct Case {
        std::string_view text;
        float expected;
    };
    const std::vector<Case> cases = {
        {"1.5", 1.5f},     {" 1.5 ", 1.5f}, {"\t-2.25\r\n", -2.25f}, {"+3", 3.0f},
        {"-.5", -0.5f},    {"5.", 5.0f},    {"1e3", 1000.0f},        {"1E-2", 0.01f},
        {"2.5e+1", 25.0f}, {"0", 0.0f},     {"007.5", 7.5f},         {"3.4028235e38", 3.4028235e38f},
        {"1e-50", 0.0f},  // too small for a float: reads as zero, not as an error
    };
    for (const auto& c : cases) {
        auto parsed = ParseFloat(c.text);
        // ASSERT rather than EXPECT, because the next line dereferences the optional and must not
        // run when it is empty.
        ASSERT_TRUE(parsed.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(*parsed, c.expected) << '"' << c.text << '"';
    }
    // Underflow keeps the sign: -1e-60 reads as -0.0. EXPECT_EQ cannot tell that from 0.0, hence
    // signbit.
    EXPECT_TRUE(std::signbit(*ParseFloat("-1e-60")));
    EXPECT_GT(*ParseFloat("1e-40"), 0.0f);  // subnormal, still representable
}

TEST(ParseTest, FloatsRejectEverythingElse) {
    std::vector<std::string_view> rejected = kRejectedEverywhere;
    // Well-formed numerals whose size is the problem: the largest float is about 3.4028235e38, so
    // 3.5e39 is refused here while the double test accepts it.
    rejected.insert(rejected.end(), {"3.5e39", "-1e39", "1e99999999999"});
    for (auto text : rejected) EXPECT_FALSE(ParseFloat(text).has_value()) << '"' << text << '"';
    float out = 42.0f;
    EXPECT_FALSE(TryParseFloat("1,5", out));
    EXPECT_EQ(out, 42.0f);
    EXPECT_TRUE(TryParseFloat("-0.25", out));
    EXPECT_EQ(out, -0.25f);
}

TEST(ParseTest, DoublesKeepFullPrecisionAndRange) {
    EXPECT_EQ(*ParseDouble("0.1"), 0.1);
    EXPECT_EQ(*ParseDouble("1.7976931348623157e308"), std::numeric_limits<double>::max());
    EXPECT_EQ(*ParseDouble("3.5e39"), 3.5e39);
    EXPECT_EQ(*ParseDouble("1e-400"), 0.0);
    // The value is 1e-401, below the smallest double, so a long fraction underflows to zero just
    // as the exponent form 1e-400 does.
    EXPECT_EQ(*ParseDouble("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_FALSE(ParseDouble("1e309").has_value());
    EXPECT_FALSE(ParseDouble("1" + std::string(400, '0')).has_value());
    // Leading zeros add nothing to the value, so this is still 1e400 and must be refused as an
    // overflow, not taken for a tiny number because of its long run of zeros.
    EXPECT_FALSE(ParseDouble(std::string(400, '0') + "1e400").has_value());
    for (auto text : kRejectedEverywhere) EXPECT_FALSE(ParseDouble(text).has_value()) << '"' << text << '"';
    double out = 7.0;
    EXPECT_FALSE(TryParseDouble("nan", out));
    EXPECT_EQ(out, 7.0);
    EXPECT_TRUE(TryParseDouble(" 2e-3 ", out));
    EXPECT_EQ(out, 2e-3);
}

TEST(ParseTest, IntegersAcceptOnlyWholeInRangeNumbers) {
    struct Case {
        std::string_view text;
        int expected;
    };
    const std::vector<Case> cases = {
        {"0", 0},
        {"42", 42},
        {" 42 ", 42},
        {"-42", -42},
        {"+42", 42},
        {"007", 7},
        {"-0", 0},
        {"2147483647", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
    };
    for (const auto& c : cases) {
        auto parsed = ParseInt(c.text);
        ASSERT_TRUE(parsed.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(*parsed, c.expected) << '"' << c.text << '"';
    }
    std::vector<std::string_view> rejected = kRejectedEverywhere;
    // The first two lie one step outside the int range and the third does not fit 64 bits either.
    // The rest are refused for their form: 1.0 and 1e3 are whole numbers, but a point or an
    // exponent is not integer syntax.
    rejected.insert(rejected.end(),
                    {"2147483648", "-2147483649", "99999999999999999999", "1.0", "1e3", "1.", ".5"});
    for (auto text : rejected) EXPECT_FALSE(ParseInt(text).has_value()) << '"' << text << '"';
    int out = 9;
    EXPECT_FALSE(TryParseInt("2147483648", out));
    EXPECT_EQ(out, 9);
    EXPECT_TRUE(TryParseInt("-17", out));
    EXPECT_EQ(out, -17);
}

TEST(ParseTest, Int64CoversItsWholeRange) {
    EXPECT_EQ(*ParseInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(*ParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    // Too large for a 32-bit int, so a parser that narrowed on the way would fail here.
    EXPECT_EQ(*ParseInt64(" 3000000000 "), 3000000000LL);
    EXPECT_FALSE(ParseInt64("9223372036854775808").has_value());
    EXPECT_FALSE(ParseInt64("-9223372036854775809").has_value());
    for (auto text : kRejectedEverywhere) EXPECT_FALSE(ParseInt64(text).has_value()) << '"' << text << '"';
    int64_t out = 5;
    // A valid prefix is not enough: the 12 must not reach the out variable when letters follow it.
    EXPECT_FALSE(TryParseInt64("12abc", out));
    EXPECT_EQ(out, 5);
    EXPECT_TRUE(TryParseInt64("-12", out));
    EXPECT_EQ(out, -12);
}

}  // namespace
}  // namespace engine
