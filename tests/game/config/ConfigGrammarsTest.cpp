/*
 * Runs the config text parsers over tables of inputs and checks, for each row, both the parsed
 * value and the exact error lines left in the engine log. The log is shared state, so the fixture
 * resets it before each test and TakeErrors() empties it after each parse; otherwise one row's
 * errors would show up in the next. The rows separate failures that give no value from those that
 * log an error and still hand back what was read so far.
 */
#include "game/config/ConfigGrammars.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace game {
namespace {

using Ints = std::vector<int32_t>;
using Starts = std::map<std::string, int32_t>;
using Lines = std::vector<std::string>;

class ConfigGrammarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::Reset();
        engine::Debug::SetSink(nullptr);
    }
    void TearDown() override { engine::Debug::UseStderr(); }

    // Every line logged since the last call; each must be an error line.
    static Lines TakeErrors() {
        Lines texts;
        for (const auto& line : engine::Debug::Lines()) {
            EXPECT_EQ(line.level, engine::LogLevel::Error) << line.text;
            texts.push_back(line.text);
        }
        engine::Debug::ClearLines();
        return texts;
    }
};

// The data after each of these prefixes is the whole input and not the failing piece: "1,5--3" is
// logged in full although only "5--3" has too many parts.
const std::string kSingle = "Config ParseLevel SingleNumber Parse Error with data: ";
const std::string kLength = "Config ParseLevel MultiNumber Length Error with data: ";
const std::string kFirst = "Config ParseLevel MultiNumber FirstNumber Parse Error with data: ";
const std::string kSecond = "Config ParseLevel MultiNumber SecondNumber Parse Error with data: ";
const std::string kLevelException = "Config Parse level exception: ";

// A piece without a dash is one number; a piece with one dash is a range that includes both ends
// and may run downwards. Numbers already listed are skipped, so "10-8, 9, 1-3, 2-5" gives 10, 9,
// 8, nothing for 9, then 1, 2, 3, and only 4, 5 from the last range.
TEST_F(ConfigGrammarsTest, LevelOrder) {
    struct Case {
        std::optional<std::string> text;
        std::optional<Ints> expected;
        Lines log;
    };
    const std::string nbsp = "\xC2\xA0";
    // Whitespace is dropped even inside a number, so "1 0" is 10. The dash separates and is never
    // a sign here: "-5" has an empty first part and fails there. Parts are counted before they are
    // parsed, which makes "x-y-z" a length error. A missing text gives an empty list, not an
    // absent one.
    const std::vector<Case> cases = {
        {"1-3, 7, 5-4, 2", Ints{1, 2, 3, 7, 5, 4}, {}},
        {"1-3,x", std::nullopt, {kSingle + "1-3,x"}},
        {"", std::nullopt, {kSingle}},
        {"1,,2", std::nullopt, {kSingle + "1,,2"}},
        {"1,2,", std::nullopt, {kSingle + "1,2,"}},
        {"2147483648", std::nullopt, {kSingle + "2147483648"}},
        {"1.5", std::nullopt, {kSingle + "1.5"}},
        {" 4 ,\t4,\n5\r\n", Ints{4, 5}, {}},
        {"1 0, 2" + nbsp + "0", Ints{10, 20}, {}},
        {"+3, 03", Ints{3}, {}},
        {"3-3", Ints{3}, {}},
        {"10-8, 9, 1-3, 2-5", Ints{10, 9, 8, 1, 2, 3, 4, 5}, {}},
        {"2147483646-2147483647", Ints{2147483646, 2147483647}, {}},
        {"-2147483648", std::nullopt, {kFirst + "-2147483648"}},
        {"5-1-2", std::nullopt, {kLength + "5-1-2"}},
        {"x-y-z", std::nullopt, {kLength + "x-y-z"}},
        {"1,5--3", std::nullopt, {kLength + "1,5--3"}},
        {"-5", std::nullopt, {kFirst + "-5"}},
        {"a-5", std::nullopt, {kFirst + "a-5"}},
        {"5-", std::nullopt, {kSecond + "5-"}},
        {"5-b", std::nullopt, {kSecond + "5-b"}},
        {"5-1,x", std::nullopt, {kSingle + "5-1,x"}},
        {std::nullopt, Ints{}, {kLevelException + "the text is missing --- data: "}},
        {"7, 1-100001",
         Ints{7},
         {kLevelException + "the order names more than 100000 levels --- data: 7, 1-100001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("<missing>"));
        EXPECT_EQ(ParseLevelOrder(c.text), c.expected);
        EXPECT_EQ(TakeErrors(), c.log);
    }
}

// The limit applies to numbers named, not to distinct levels. "1-100000" uses it up, so what
// follows is refused even though 1 and 2 are already in the list and would not lengthen it.
TEST_F(ConfigGrammarsTest, LevelOrderLimitCountsRepeatsAndKeepsWhatWasRead) {
    const auto full = ParseLevelOrder("100000-1");
    ASSERT_TRUE(full.has_value());
    ASSERT_EQ(full->size(), size_t(LevelOrderLimit));
    EXPECT_EQ(full->front(), 100000);
    EXPECT_EQ(full->back(), 1);
    EXPECT_EQ(TakeErrors(), Lines{});

    const auto over = ParseLevelOrder("1-100000, 1, 2");
    ASSERT_TRUE(over.has_value());
    EXPECT_EQ(over->size(), size_t(LevelOrderLimit));
    EXPECT_EQ(TakeErrors(),
              Lines{kLevelException + "the order names more than 100000 levels --- data: 1-100000, 1, 2"});

    // A huge range is refused before it is walked.
    EXPECT_EQ(ParseLevelOrder("3, 0-2147483647"), Ints{3});
    // The range 0-2147483647 names 2147483648 numbers, one more than an int32_t can hold, so a
    // count in that type would overflow. The 3 read before it is kept.
    EXPECT_EQ(TakeErrors(),
              Lines{kLevelException + "the order names more than 100000 levels --- data: 3, 0-2147483647"});
}

// Entries split at commas, then at the dash into a name and a start value. Whitespace goes from
// names too, so "Hot dog-2 1" becomes Hotdog with 21. A piece without a dash is passed over
// silently, and "-5" is an entry with an empty name.
TEST_F(ConfigGrammarsTest, FoodStarts) {
    struct Case {
        std::optional<std::string> text;
        std::optional<Starts> expected;
        Lines log;
    };
    // A bad piece discards the entries before it as well: "Donut-11,Hotdog-1-2" gives no value. A
    // repeated name instead ends the read and returns what came earlier, so Donut stays 11 and
    // Hotdog is not reached.
    const std::vector<Case> cases = {
        {"Donut-11,Hotdog-21", Starts{{"Donut", 11}, {"Hotdog", 21}}, {}},
        {"", Starts{}, {}},
        {std::nullopt, Starts{}, {kLevelException + "the text is missing --- data: "}},
        {" Donut - 11 ,\tHot dog-2 1", Starts{{"Donut", 11}, {"Hotdog", 21}}, {}},
        {"Donut-11,Pizza,,Hotdog-21", Starts{{"Donut", 11}, {"Hotdog", 21}}, {}},
        {"Pizza", Starts{}, {}},
        {"-5", Starts{{"", 5}}, {}},
        {"Donut-+7", Starts{{"Donut", 7}}, {}},
        {"Donut-1-2", std::nullopt, {kLength + "Donut-1-2"}},
        {"Donut-11,Hotdog-1-2", std::nullopt, {kLength + "Donut-11,Hotdog-1-2"}},
        {"Donut-x", std::nullopt, {kSecond + "Donut-x"}},
        {"Donut-", std::nullopt, {kSecond + "Donut-"}},
        {"Donut-11.5", std::nullopt, {kSecond + "Donut-11.5"}},
        {"Donut-11,Donut-12,Hotdog-21",
         Starts{{"Donut", 11}},
         {kLevelException + "the food Donut is given twice --- data: Donut-11,Donut-12,Hotdog-21"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("<missing>"));
        EXPECT_EQ(ParseFoodStarts(c.text), c.expected);
        EXPECT_EQ(TakeErrors(), c.log);
    }
}

// Each piece adds one element to each of three parallel lists: "500-1.5-2" adds 500, 1.5 and 2.
// Parts after the third are ignored without being parsed, as "0-1-0-9-x" shows.
TEST_F(ConfigGrammarsTest, RestaurantPrices) {
    const std::string single = "Config ParseRestaurantPrices SingleNumber Parse Error with data: ";
    const std::string exception = "Config Parse Restaurant Prices exception: ";
    struct Case {
        std::optional<std::string> text;
        std::optional<RestaurantData> expected;
        Lines log;
    };
    // Which error comes first decides whether earlier rows survive. In "0-1-0,500" the 500 parses
    // and then the second part is missing, so the first row is kept. In "0-1-0," the last piece is
    // empty, its first part fails to parse, and the whole result is dropped.
    const std::vector<Case> cases = {
        {"0-1-0, 500-1.5-2, 1500-2-3", RestaurantData{{0, 500, 1500}, {1.0f, 1.5f, 2.0f}, {0, 2, 3}}, {}},
        {"0-1-0-9-x", RestaurantData{{0}, {1.0f}, {0}}, {}},
        {"1 000-.5-0", RestaurantData{{1000}, {0.5f}, {0}}, {}},
        {"0-1e1-+2", RestaurantData{{0}, {10.0f}, {2}}, {}},
        {"0-1-0,500",
         RestaurantData{{0}, {1.0f}, {0}},
         {exception + "the piece \"500\" has fewer than three parts --- data: 0-1-0,500"}},
        // A decimal comma splits the piece: nothing is read, the empty lists still count as lists.
        {"0-1,5-2",
         RestaurantData{},
         {exception + "the piece \"0-1\" has fewer than three parts --- data: 0-1,5-2"}},
        {std::nullopt, RestaurantData{}, {exception + "the text is missing --- data: "}},
        {"x-1-0", std::nullopt, {single + "x-1-0"}},
        {"0-1-0, 5-abc-1", std::nullopt, {single + "0-1-0, 5-abc-1"}},
        {"0-1.5-x", std::nullopt, {single + "0-1.5-x"}},
        {"0-1-0,", std::nullopt, {single + "0-1-0,"}},
        {"", std::nullopt, {single}},
        // Parts are read in order: a bad part before the missing one is a parse error.
        {"abc", std::nullopt, {single + "abc"}},
        {"5-x", std::nullopt, {single + "5-x"}},
        {"0-nan-0", std::nullopt, {single + "0-nan-0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("<missing>"));
        EXPECT_EQ(ParseRestaurantPrices(c.text), c.expected);
        EXPECT_EQ(TakeErrors(), c.log);
    }
}

TEST_F(ConfigGrammarsTest, MenuUpgrade) {
    // The logged data is the model's type name and not its contents, so a parse error does not
    // tell which field was bad. Only the line for a missing text names the field.
    const std::string single =
        "Config ParseMenuUpgradeData SingleNumber Parse Error with data: MenuUpgradeConfigModel";
    const std::string exception = "Config Parse Menu Upgrade Data exception: ";
    struct Case {
        MenuUpgradeConfigModel model;
        std::optional<MenuUpgradeData> expected;
        Lines log;
    };
    const std::vector<Case> cases = {
        {{"100", "10", "200", "20"}, MenuUpgradeData{100, 10, 200, 20}, {}},
        {{" 1 00\n", "+10", "-200", "0"}, MenuUpgradeData{100, 10, -200, 0}, {}},
        {{"100", "x", "200", "20"}, std::nullopt, {single}},
        {{"100", "10", "200", ""}, std::nullopt, {single}},
        {{"100", "10", "2.5", "20"}, std::nullopt, {single}},
        {{std::nullopt, "10", "200", "20"},
         std::nullopt,
         {exception + "DoughPrice is missing --- data: MenuUpgradeConfigModel"}},
        {{"100", "10", "200", std::nullopt},
         std::nullopt,
         {exception + "OfflineEarningPriceAddition is missing --- data: MenuUpgradeConfigModel"}},
        // Read in field order: the bad text comes before the missing one.
        {{"x", std::nullopt, "200", "20"}, std::nullopt, {single}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model.DoughPrice.value_or("<missing>") + " " +
                     c.model.DoughPriceAddition.value_or("<missing>"));
        EXPECT_EQ(ParseMenuUpgrade(c.model), c.expected);
        EXPECT_EQ(TakeErrors(), c.log);
    }
}

// The result is sorted and free of repeats. There are no ranges, so "1-3" is a parse error, while
// a leading minus is a sign and -2 sorts to the front.
TEST_F(ConfigGrammarsTest, RateUsLevels) {
    const std::string single = "Config ParseRateusLevels SingleNumber Parse Error with data: ";
    struct Case {
        std::string text;
        std::optional<Ints> expected;
        Lines log;
    };
    const std::vector<Case> cases = {
        {"5, 3,3,10", Ints{3, 5, 10}, {}},       {"7", Ints{7}, {}},
        {"12,-2, 4 0", Ints{-2, 12, 40}, {}},    {"", std::nullopt, {single}},
        {"1,x", std::nullopt, {single + "1,x"}}, {"1,,2", std::nullopt, {single + "1,,2"}},
        {"1-3", std::nullopt, {single + "1-3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseRateUsLevels(c.text), c.expected);
        EXPECT_EQ(TakeErrors(), c.log);
    }
}

// Repeats are dropped and the order of first appearance is kept. Whitespace is trimmed only at the
// ends of an item, so "pizza 1" keeps its blank.
TEST_F(ConfigGrammarsTest, ChestItemSet) {
    using Items = std::vector<std::string>;
    struct Case {
        std::string text;
        std::optional<Items> expected;
    };
    // The whole text "-1" gives no set, and does so without an error line. As one piece among
    // several it is an ordinary item, so "-1,-1" gives a set holding "-1".
    const std::vector<Case> cases = {
        {"a, b ,a", Items{"a", "b"}},
        {"-1", std::nullopt},
        {"-1,-1", Items{"-1"}},
        {"\tpizza 1\n, pizza 1 ,hand2", Items{"pizza 1", "hand2"}},
        {"\xC2\xA0shovel\xE2\x80\x83", Items{"shovel"}},
        {"c,b,a,b,c", Items{"c", "b", "a"}},
        {"Hand_3", Items{"Hand_3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseChestItemSet(c.text), c.expected);
        EXPECT_EQ(TakeErrors(), Lines{});
    }
}

}  // namespace
}  // namespace game
