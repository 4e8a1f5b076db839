/*
 * Checks how the config models are decoded from JSON, including the exact message when a value has
 * the wrong type. Each test hands a table of rows to CheckDecoding(), which parses the text,
 * converts it to the model and compares either the result or the error. The rows show that absent
 * and null members both end up without a value, and that numbers and texts convert into each other
 * where the content allows it.
 */
#include "game/config/ConfigModels.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

template <class T>
struct DecodeCase {
    std::string json;
    std::optional<T> expected;  // none: refused with `error`
    std::string error = {};
};

template <class T>
void CheckDecoding(const std::vector<DecodeCase<T>>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Parsing stays outside the try block below, so a malformed row fails the test instead of
        // passing for a refusal by the model.
        const auto json = nlohmann::json::parse(c.json);
        if (c.expected) {
            EXPECT_EQ(json.template get<T>(), *c.expected);
            continue;
        }
        try {
            (void)json.template get<T>();
            // Reached only when the conversion returned normally. An exception that is not a
            // std::invalid_argument is not caught here and fails the test as well.
            ADD_FAILURE() << "decoded";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

// Member names are case-sensitive: "levelOrder" is ignored like an unknown member. A number given
// for a text becomes its digits (12 gives "12"), and a text of digits gives a number ("7" gives
// 7). 2147483648 is refused because it is one above the largest 32-bit integer.
TEST(ConfigModelsTest, LevelConfigModelMapsMembersByName) {
    CheckDecoding<LevelConfigModel>({
        {R"({"LevelOrder":"1-3","LevelSet":"Set2","FoodStarts":"Donut-11","LoopStartLevel":5})",
         LevelConfigModel{"1-3", "Set2", "Donut-11", 5}},
        {R"({})", LevelConfigModel{}},
        {R"({"LevelOrder":null,"LoopStartLevel":null,"Unknown":[1]})", LevelConfigModel{}},
        {R"({"levelOrder":"1-3"})", LevelConfigModel{}},
        {R"({"LevelOrder":12,"LoopStartLevel":"7"})", LevelConfigModel{"12", {}, {}, 7}},
        {R"({"LoopStartLevel":-2147483648})", LevelConfigModel{{}, {}, {}, INT32_MIN}},
        {R"({"LoopStartLevel":2147483648})", std::nullopt,
         "LevelConfigModel.LoopStartLevel: expected a 32-bit integer, got number"},
        {R"({"LoopStartLevel":3.5})", std::nullopt,
         "LevelConfigModel.LoopStartLevel: expected a 32-bit integer, got number"},
        {R"({"LoopStartLevel":"x"})", std::nullopt,
         "LevelConfigModel.LoopStartLevel: expected a 32-bit integer, got string"},
        {R"({"LevelSet":true})", std::nullopt, "LevelConfigModel.LevelSet: expected a text, got boolean"},
        {R"({"FoodStarts":{"Donut":11}})", std::nullopt,
         "LevelConfigModel.FoodStarts: expected a text, got object"},
        {R"(["LevelOrder"])", std::nullopt, "LevelConfigModel: expected a JSON object, got array"},
        {R"(null)", std::nullopt, "LevelConfigModel: expected a JSON object, got null"},
    });
}

TEST(ConfigModelsTest, RestaurantAndMenuUpgradeModels) {
    CheckDecoding<RestaurantConfigModel>({
        {R"({"Prices":"0-1-0"})", RestaurantConfigModel{"0-1-0"}},
        {R"({})", RestaurantConfigModel{}},
        {R"({"Prices":["0-1-0"]})", std::nullopt, "RestaurantConfigModel.Prices: expected a text, got array"},
    });
    CheckDecoding<MenuUpgradeConfigModel>({
        {R"({"DoughPrice":"100","DoughPriceAddition":"10","OfflineEarningPrice":"200",
             "OfflineEarningPriceAddition":"20"})",
         MenuUpgradeConfigModel{"100", "10", "200", "20"}},
        {R"({"DoughPrice":100,"OfflineEarningPrice":"200"})", MenuUpgradeConfigModel{"100", {}, "200", {}}},
        {R"("100")", std::nullopt, "MenuUpgradeConfigModel: expected a JSON object, got string"},
    });
}

// An empty object and an absent item are different results: "Shovel":{} gives an item with neither
// value set, while "Food2":null gives no item. Errors inside an item name the item type and not
// the member holding it, so a bad price under Hand is reported as UnlockRandomEconomyItem.Price.
TEST(ConfigModelsTest, UnlockRandomEconomyItemsAndTheirValuesMayBeAbsent) {
    using Item = UnlockRandomEconomyItem;
    CheckDecoding<UnlockRandomEconomy>({
        {R"({"Default":{"Price":600,"PriceIncrease":50},"Hand":{"Price":900},"Shovel":{}})",
         UnlockRandomEconomy{Item{600, 50}, {}, {}, {}, Item{900, {}}, Item{}}},
        {R"({"Food1":{"PriceIncrease":0},"Food2":null,"Food3":{"Price":"750"}})",
         UnlockRandomEconomy{{}, Item{{}, 0}, {}, Item{750, {}}, {}, {}}},
        {R"({})", UnlockRandomEconomy{}},
        {R"({"Food2":600})", std::nullopt, "UnlockRandomEconomy.Food2: expected a JSON object, got number"},
        {R"({"Hand":{"Price":1.5}})", std::nullopt,
         "UnlockRandomEconomyItem.Price: expected a 32-bit integer, got number"},
        {R"({"Hand":{"PriceIncrease":[50]}})", std::nullopt,
         "UnlockRandomEconomyItem.PriceIncrease: expected a 32-bit integer, got array"},
    });
}

}  // namespace
}  // namespace game
