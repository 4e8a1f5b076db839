// Random and mutated settings: the grammars and the full read must never crash or throw, and what
// they hand back must keep its shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/HeadlessRemoteConfig.h"
#include "engine/platform/Services.h"
#include "game/config/Config.h"
#include "game/config/ConfigGrammars.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

// Makes random and damaged settings and checks that parsing them throws nothing and gives
// well-shaped results. The generator builds upwards: single pieces make texts, texts are mutated,
// and both end up as members of JSON records or as plain values. One test hands the same text to
// several grammars in turn; the other fills the remote config, pumps the services and reads the
// result through Config. Both rely on the debug log, which is cleared before each step so that the
// lines found afterwards belong to that step. All draws come from one seeded engine, so adding or
// moving a draw changes every input after it.
class Fuzzer {
public:
    explicit Fuzzer(uint32_t seed) : m_Rng(seed) {}

    // Gives 0 to n - 1, so n has to be at least 1; with 0 the bounds would be reversed, which the
    // distribution does not allow. Callers add 1 where a size may be zero.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_Rng); }
    // Draws from 0 to 99, so 0 percent never hits and 100 percent always does.
    bool Chance(int percent) { return Below(100) < percent; }

    // Mostly the grammars' own characters, with blanks, Unicode blanks and stray bytes mixed in.
    std::string Piece() {
        // Entries listed twice are drawn twice as often: "0", "1", the dash and the comma. The
        // last one is the largest 32-bit signed number, so one more digit next to it already
        // overflows.
        static const std::vector<std::string> alphabet = {"0",
                                                          "1",
                                                          "2",
                                                          "3",
                                                          "5",
                                                          "7",
                                                          "9",
                                                          "0",
                                                          "1",
                                                          "-",
                                                          "-",
                                                          ",",
                                                          ",",
                                                          " ",
                                                          "\t",
                                                          "\n",
                                                          "+",
                                                          ".",
                                                          "e",
                                                          "x",
                                                          "D",
                                                          "_",
                                                          "\xC2\xA0",
                                                          "\xE2\x80\x83",
                                                          "\xE3\x80\x80",
                                                          "\"",
                                                          "{",
                                                          "}",
                                                          "\\",
                                                          "2147483647"};
        // Any byte value can come up, zero included; building the string by count keeps a zero
        // byte instead of ending there.
        if (Chance(5)) return std::string(1, char(Below(256)));
        return alphabet[size_t(Below(int(alphabet.size())))];
    }

    // May give an empty text. The limit counts pieces and not bytes, as one piece can be up to ten
    // bytes long.
    std::string Text(int maxPieces = 24) {
        std::string text;
        for (int n = Below(maxPieces + 1); n > 0; --n) text += Piece();
        return text;
    }

    // Works on its own copy and applies one to four edits, each on the result of the one before.
    // The outcome can be empty, or even the same as the input.
    std::string Mutate(std::string text) {
        for (int n = 1 + Below(4); n > 0; --n) {
            // Chosen anew for each edit, since the length changes. The end of the text is a valid
            // place for inserting and cutting; the edits that need a byte at that place check for
            // it themselves.
            const size_t at = text.empty() ? 0 : size_t(Below(int(text.size()) + 1));
            switch (Below(5)) {
                case 0:
                    text.insert(at, Piece());
                    break;
                case 1:
                    if (at < text.size()) text.erase(at, 1 + size_t(Below(3)));
                    break;
                case 2:
                    // Takes only the first byte of the piece, so a Unicode blank leaves a lone
                    // lead byte behind and with it broken UTF-8.
                    if (at < text.size()) text[at] = Piece()[0];
                    break;
                case 3:
                    // Repeats a short run in place: two bytes from the start of "1-3" give
                    // "1-1-3".
                    if (at < text.size()) text.insert(at, text.substr(at, 1 + size_t(Below(6))));
                    break;
                default:
                    // Cuts the text off, as if it had arrived incomplete; at 0 nothing is left.
                    text = text.substr(0, at);
                    break;
            }
        }
        return text;
    }

    // A grammar text: random, or a mutation of a well-formed one.
    std::string GrammarText() {
        // Samples for different grammars share one list, and a caller does not choose among them.
        // A parser therefore also meets texts that are well formed for another one.
        static const std::vector<std::string> samples = {"1-3, 7, 5-4, 2",
                                                         "Donut-11,Hotdog-21",
                                                         "0-1-0, 500-1.5-2, 1500-2-3",
                                                         "5, 3,3,10",
                                                         "a, b ,a",
                                                         "-1"};
        if (Chance(50)) return Text();
        return Mutate(samples[size_t(Below(int(samples.size())))]);
    }

    nlohmann::json Value(int depth = 0) {
        // The last two choices nest. Past depth 1 they are no longer drawn, which ends the
        // recursion: a value from depth 0 holds at most two levels of arrays or records.
        switch (Below(depth > 1 ? 6 : 8)) {
            case 0:
                return GrammarText();
            case 1:
                // The range goes well past 32 bits on both sides, so a reader that expects an
                // int32 also meets numbers that do not fit.
                return std::uniform_int_distribution<int64_t>(-5000000000LL, 5000000000LL)(m_Rng);
            case 2:
                return std::uniform_real_distribution<double>(-1e6, 1e6)(m_Rng);
            case 3:
                return Chance(50);
            case 4:
                return nullptr;
            case 5:
                return Below(100);
            case 6: {
                nlohmann::json array = nlohmann::json::array();
                for (int n = Below(3); n > 0; --n) array.push_back(Value(depth + 1));
                return array;
            }
            default:
                return Record(depth + 1);
        }
    }

    // An object with the records' member names (and a stranger), values of any kind.
    nlohmann::json Record(int depth = 0) {
        static const std::vector<std::string> names = {"LevelOrder",
                                                       "LevelSet",
                                                       "FoodStarts",
                                                       "LoopStartLevel",
                                                       "Prices",
                                                       "DoughPrice",
                                                       "DoughPriceAddition",
                                                       "OfflineEarningPrice",
                                                       "OfflineEarningPriceAddition",
                                                       "Default",
                                                       "Food1",
                                                       "Food2",
                                                       "Food3",
                                                       "Hand",
                                                       "Shovel",
                                                       "Price",
                                                       "PriceIncrease",
                                                       "Other"};
        nlohmann::json record = nlohmann::json::object();
        // Draws up to five names. One drawn twice overwrites its earlier value, so the record may
        // have fewer members.
        for (int n = Below(6); n > 0; --n) record[names[size_t(Below(int(names.size())))]] = Value(depth);
        return record;
    }

    // Random texts may hold broken UTF-8; the JSON writer would refuse it, so it is replaced.
    static std::string Dump(const nlohmann::json& json) {
        return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    // A well-formed record of the setting with some members bent, or any JSON-ish text.
    std::string JsonSetting(const std::string& key) {
        // Looked up with at(), which throws for a key that is not listed, so only these four
        // settings may be asked for here.
        static const std::map<std::string, std::string> samples = {
            {"levelConfig",
             R"({"LevelOrder":"1-3, 7, 5-4, 2","LevelSet":"Set2","FoodStarts":"Donut-11,Hotdog-21","LoopStartLevel":5})"},
            {"restaurantConfig", R"({"Prices":"0-1-0, 500-1.5-2, 1500-2-3"})"},
            {"menuUpgradeConfig",
             R"({"DoughPrice":"100","DoughPriceAddition":"10","OfflineEarningPrice":"200","OfflineEarningPriceAddition":"20"})"},
            {"newUnlockRandom", R"({"Default":{"Price":600,"PriceIncrease":50},"Hand":{"Price":900}})"}};
        // Two of the six draws fall to the default, so about a third of the settings are records
        // that still parse as JSON but have bent members.
        switch (Below(6)) {
            case 0:
                return Dump(Record());
            case 1:
                // Damages the text itself, so here the JSON syntax can break and not only the
                // values in it.
                return Mutate(samples.at(key));
            case 2:
                return GrammarText();
            case 3:
                return "_Invalid_";
            default: {
                nlohmann::json record = nlohmann::json::parse(samples.at(key));
                // The value is a reference into the record, so assigning to it changes the record
                // in place.
                for (auto& [name, value] : record.items()) {
                    const int roll = Below(100);
                    // A string is mutated in 15 of 100 draws. Anything else falls through to the
                    // next branch and is replaced, so a number or an object is swapped in 22 of
                    // 100 draws and a string in only 7.
                    if (roll < 15 && value.is_string())
                        value = Mutate(value.get<std::string>());
                    else if (roll < 22)
                        value = Value();
                    else if (roll < 26)
                        value = nullptr;
                }
                return Dump(record);
            }
        }
    }

    // Gives whole numbers from -100 to 99, fractions, short random texts or a damaged "2.1", so
    // negative and unreadable values both come up.
    std::string Scalar() {
        switch (Below(4)) {
            case 0:
                return std::to_string(Below(200) - 100);
            case 1:
                return std::to_string(std::uniform_real_distribution<double>(-100, 100)(m_Rng));
            case 2:
                return Text(4);
            default:
                return Mutate("2.1");
        }
    }

private:
    std::mt19937 m_Rng;
};

class ConfigFuzzTest : public testing_support::EngineTest {};

// Writes bytes outside printable ASCII as \x and two hex digits, 0xC2 as \xc2, so a failing input
// fits on one line of the test output. The loop variable is unsigned because a negative char would
// index outside the digits.
std::string Printable(const std::string& text) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(char(c));
        } else {
            out += "\\x";
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 15]);
        }
    }
    return out;
}

// Takes a copy, so sorting leaves the caller's order alone. Sorting brings equal values together:
// 3, 1, 3 becomes 1, 3, 3 and the neighbours match.
template <class T>
bool HasRepeats(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return std::adjacent_find(values.begin(), values.end()) != values.end();
}

// A grammar that gives none must have said why, in one line.
void ExpectOneLineIfNone(bool none) {
    if (!none) return;
    int configLines = 0;
    // Searching backwards from position 0 matches only at the start of a line. The count covers
    // everything since the last clear, so the log has to be cleared just before the parse that is
    // being checked.
    for (const auto& line : engine::Debug::Lines()) configLines += line.text.rfind("Config ", 0) == 0;
    EXPECT_EQ(configLines, 1);
}

TEST_F(ConfigFuzzTest, GrammarsSurviveRandomAndMutatedTexts) {
    Fuzzer fuzz(20240611u);
    for (int i = 0; i < 4000; ++i) {
        const std::string text = fuzz.GrammarText();
        // Adds the input to every failure message of this round, as the text cannot be read off
        // the loop index.
        SCOPED_TRACE(Printable(text));

        engine::Debug::ClearLines();
        // Declared outside the macro, because the macro runs its statement in a block of its own
        // and the result is needed afterwards.
        std::optional<std::vector<int32_t>> order;
        ASSERT_NO_THROW(order = ParseLevelOrder(text));
        ExpectOneLineIfNone(!order);
        if (order) {
            EXPECT_FALSE(HasRepeats(*order));
            // A short text can stand for a huge range, such as 1-2147483647, so the number of
            // levels has to stay bounded whatever the text says.
            EXPECT_LE(int64_t(order->size()), LevelOrderLimit);
        }

        engine::Debug::ClearLines();
        std::optional<std::map<std::string, int32_t>> starts;
        ASSERT_NO_THROW(starts = ParseFoodStarts(text));
        ExpectOneLineIfNone(!starts);

        engine::Debug::ClearLines();
        std::optional<RestaurantData> prices;
        ASSERT_NO_THROW(prices = ParseRestaurantPrices(text));
        ExpectOneLineIfNone(!prices);
        if (prices) {
            // The three lists are read side by side, one entry per price step, so a length that
            // differs would pair the wrong values.
            EXPECT_EQ(prices->UnlockPrices.size(), prices->RewardMultipliers.size());
            EXPECT_EQ(prices->UnlockPrices.size(), prices->RewardedCounts.size());
        }

        engine::Debug::ClearLines();
        std::optional<std::vector<int32_t>> levels;
        ASSERT_NO_THROW(levels = ParseRateUsLevels(text));
        ExpectOneLineIfNone(!levels);
        if (levels) {
            // Looks for a neighbour that is equal or smaller. Finding none means the levels rise
            // strictly, so neither 5, 3 nor 3, 3 may come back.
            EXPECT_TRUE(std::adjacent_find(levels->begin(), levels->end(), std::greater_equal<>()) ==
                        levels->end());
        }

        engine::Debug::ClearLines();
        std::optional<std::vector<std::string>> items;
        ASSERT_NO_THROW(items = ParseChestItemSet(text));
        // Only the exact text "-1" means none. Every other text gives a set, the empty text and
        // "-1" with a blank added included.
        EXPECT_EQ(items.has_value(), text != "-1");
        if (items) {
            EXPECT_FALSE(HasRepeats(*items));
            for (const auto& item : *items) {
                // An item may be empty, and then it has no first or last character to look at.
                if (!item.empty()) {
                    EXPECT_TRUE(item.front() != ' ' && item.back() != ' ') << item;
                }
            }
        }
        EXPECT_TRUE(engine::Debug::Lines().empty()) << "the chest set has no errors to log";

        // Each field keeps its default in 5 of 100 draws. Otherwise it is mostly a damaged "100"
        // and sometimes any grammar text, so good and bad fields meet in one model.
        MenuUpgradeConfigModel model;
        for (auto* field : {&model.DoughPrice, &model.DoughPriceAddition, &model.OfflineEarningPrice,
                            &model.OfflineEarningPriceAddition})
            if (!fuzz.Chance(5)) *field = fuzz.Chance(70) ? fuzz.Mutate("100") : fuzz.GrammarText();
        engine::Debug::ClearLines();
        std::optional<MenuUpgradeData> upgrade;
        ASSERT_NO_THROW(upgrade = ParseMenuUpgrade(model));
        ExpectOneLineIfNone(!upgrade);
    }
}

TEST_F(ConfigFuzzTest, FullReadsSurviveRandomSettings) {
    static const std::vector<std::string> textKeys = {"levelConfig",       "restaurantConfig",
                                                      "menuUpgradeConfig", "newUnlockRandom",
                                                      "rateUsLevels",      "chestItemSet"};
    static const std::vector<std::string> scalarKeys = {"watchAndRewardCoinMultiplier",
                                                        "offlineEarningAdditionalFactor",
                                                        "offlineEarningReward",
                                                        "menuUpgradesActive",
                                                        "showEndFoodUnlock",
                                                        "soundsActive",
                                                        "showChestPopup",
                                                        "maximumExtraDoughCount",
                                                        "initialMoney",
                                                        "getButtonDelay",
                                                        "useShadowsOnAndroid",
                                                        "sideSpeed",
                                                        "forwardSpeed",
                                                        "restaurantAreaActive",
                                                        "giftBoxFrequency",
                                                        "giftBoxSkinInterval",
                                                        "giftBoxStart"};
    // A cast to a reference throws if another kind of service is installed, so the test stops here
    // instead of filling the wrong one.
    auto& remote = dynamic_cast<engine::HeadlessRemoteConfig&>(engine::Services::RemoteConfig());
    // The same Config is read again in every round, so what one round leaves behind is there in
    // the next; the checks on the inited flag build on this.
    Config& config = *Config::Instance();
    int notifications = 0;
    auto heard = config.OnRemoteConfigInited.Connect([&] { ++notifications; });

    Fuzzer fuzz(77u);
    bool inited = false;
    for (int i = 0; i < 2000; ++i) {
        // Without this a key left out in this round would still hold the value of an earlier one,
        // and missing settings would hardly be tried.
        remote.Clear();
        // Rate-us levels and the chest set are plain grammar texts; the others are JSON. Handing
        // those two to JsonSetting would throw, as it has no samples for them.
        for (const auto& key : textKeys)
            if (fuzz.Chance(60))
                remote.SetValue(key, key == "rateUsLevels" || key == "chestItemSet" ? fuzz.GrammarText()
                                                                                    : fuzz.JsonSetting(key));
        for (const auto& key : scalarKeys)
            if (fuzz.Chance(30)) remote.SetValue(key, fuzz.Scalar());
        // The order matters: the log is emptied first, then the values are marked as loaded, and
        // the pump sets off the read. Lines found below therefore belong to this round's read.
        engine::Debug::ClearLines();
        remote.MarkLoaded();
        ASSERT_NO_THROW(engine::Services::Pump());
        // One notification per round, whether or not the read succeeded. A second one, or none,
        // would shift the count for all the rounds that follow.
        ASSERT_EQ(notifications, i + 1);

        bool failed = false;
        // The log tells whether the general read failed, by a line that starts with this text.
        for (const auto& line : engine::Debug::Lines())
            failed |= line.text.rfind("Config ReadConfigValues General with exception: ", 0) == 0;
        // Once set, the flag has to outlast a later failed read. Before the first success it may
        // still be unset, and then nothing is demanded here.
        EXPECT_TRUE(!inited || config.RemoteConfigInited()) << "the inited flag stays";
        if (!failed) {
            EXPECT_TRUE(config.RemoteConfigInited());
        }
        // Remembered for the next round, after this round's checks have used the old value.
        inited = config.RemoteConfigInited();

        // Level data may be missing altogether, or be there without an order, so both are checked
        // before the order is looked at.
        if (const auto* level = config.GetLevelData(); level && level->LevelOrder) {
            EXPECT_FALSE(HasRepeats(*level->LevelOrder));
        }
        if (const auto* prices = config.GetRestaurantData()) {
            EXPECT_EQ(prices->UnlockPrices.size(), prices->RewardMultipliers.size());
            EXPECT_EQ(prices->UnlockPrices.size(), prices->RewardedCounts.size());
        }
        // Each of these may be absent, but a value that is given must not be negative, although
        // Scalar hands in negative numbers about half the time it draws one. A value that is not a
        // number would fail as well, as it compares false.
        for (auto value :
             {config.GetSideSpeed(), config.GetForwardSpeed(), config.GetGetButtonDelay(),
              config.GetWatchAndRewardCoinMultiplier(), config.GetOfflineEarningAdditionalFactor()})
            if (value) {
                EXPECT_GE(*value, 0.0f);
            }
        // The same rule for the whole-number settings: absent is fine, below zero is not.
        for (auto value :
             {config.GetOfflineEarningReward(), config.GetMaximumExtraDoughCount(), config.GetInitialMoney(),
              config.GetGiftBoxFrequency(), config.GetGiftBoxSkinInterval(), config.GetGiftBoxStart()})
            if (value) {
                EXPECT_GE(*value, 0);
            }
    }
}

}  // namespace
}  // namespace game
