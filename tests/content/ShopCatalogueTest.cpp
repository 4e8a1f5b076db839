// The shop catalogue data file: the shipped catalogue is whole and playable, and bad data is
// reported with the file and the entry while everything else still loads.
#include "content/shop/ShopCatalogueLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/Boot.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "game/shop/ShopItemTier.h"
#include "support/EngineFixture.h"
#include "support/LogLines.h"

namespace content {
namespace {

using Category = game::ShopItemCategory;

// Shared base of the catalogue tests. LoadFile reads a file from disk and Parse takes the text
// directly, using the given name only as a label in its messages. Both hand back an inventory even
// when the data is bad, so the tests judge a load by its items together with the logged lines.
class ShopCatalogueTest : public testing_support::EngineTest {};

TEST_F(ShopCatalogueTest, TheShippedCatalogueGivesEverySlotOneStartingItemAndMoreToWin) {
    BootOptions options;
    options.LoadIntro = false;
    ASSERT_TRUE(Boot(options));
    // Drops whatever booting logged, so the check below sees only the lines of this load.
    engine::Debug::ClearLines();
    const auto inventory = ShopCatalogueLoader::LoadFile(ShopCatalogueLoader::DefaultFile());
    EXPECT_TRUE(testing_support::ErrorLines().empty()) << testing_support::ErrorLines().front();

    // Tally for one category and tier: items owned from the start, items still to be won, and
    // hidden ones. A hidden item is counted in one of the first two as well.
    struct Slot {
        int starting = 0, more = 0, hidden = 0;
    };
    std::map<std::pair<int, int>, Slot> slots;
    std::set<std::string> names;
    for (const game::ShopItemPtr& item : inventory->Items) {
        SCOPED_TRACE(item->UniqueName);
        // insert reports false for a name already in the set, so a duplicate fails here.
        EXPECT_TRUE(names.insert(item->UniqueName).second);
        EXPECT_FALSE(item->Title.empty());
        EXPECT_FALSE(item->Icon.empty());
        EXPECT_TRUE(item->PreviewPrefab);
        // The first item of a slot creates its entry with all counts at zero.
        Slot& slot = slots[{int(item->ItemCategory), item->Tier}];
        (item->InitiallyOwned ? slot.starting : slot.more) += 1;
        slot.hidden += item->IsVisible ? 0 : 1;
        // A starting item is what the player sees from the first run: never hidden.
        if (item->InitiallyOwned) {
            EXPECT_TRUE(item->IsVisible);
        }
        // Each category needs its own prefabs. Pizza and hotdog have one for each of three bake
        // states; a donut has the same three for both the filled ring and the hole, six in all.
        switch (item->ItemCategory) {
            case Category::Pizza:
            case Category::Hotdog:
                EXPECT_TRUE(item->UncookedPrefab && item->CookedPrefab && item->BurntPrefab);
                break;
            case Category::Donut:
                EXPECT_TRUE(item->UncookedFilledPrefab && item->CookedFilledPrefab &&
                            item->BurntFilledPrefab && item->UncookedHolePrefab && item->CookedHolePrefab &&
                            item->BurntHolePrefab);
                break;
            case Category::Hand:
                EXPECT_TRUE(item->HandPrefab);
                break;
            case Category::Shovel:
                EXPECT_TRUE(item->ShovelPrefab);
                break;
        }
    }
    // Three foods with tiers 1 to 3 plus hand and shovel at tier 0 make 11 slots.
    std::vector<std::pair<int, int>> expected;
    for (Category food : {Category::Pizza, Category::Hotdog, Category::Donut})
        for (int tier = 1; tier <= 3; ++tier) expected.push_back({int(food), tier});
    expected.push_back({int(Category::Hand), 0});
    expected.push_back({int(Category::Shovel), 0});
    // Equal sizes, together with each expected key being found below, also rule out slots that are
    // not in the list.
    ASSERT_EQ(slots.size(), expected.size());
    int hidden = 0;
    for (const auto& key : expected) {
        SCOPED_TRACE(testing::Message() << "category " << key.first << " tier " << key.second);
        // Tested before the lookups, because operator[] would silently add an empty slot for a
        // missing key.
        ASSERT_TRUE(slots.count(key));
        EXPECT_EQ(slots[key].starting, 1);
        // With the starting item, each slot has at least four items.
        EXPECT_GE(slots[key].more, 3);
        hidden += slots[key].hidden;
    }
    EXPECT_GT(hidden, 0);
    // The hand has more than one page of six.
    const Slot& hands = slots[{int(Category::Hand), 0}];
    EXPECT_GT(hands.starting + hands.more, 6);
}

// Works on small texts written in the tests, with one registered template standing for every
// prefab.
class ShopCatalogueBadDataTest : public ShopCatalogueTest {
protected:
    void SetUp() override {
        // Its build function is empty: the loader only has to find the name. "Test/Nothing" is
        // left unregistered for the case of an unknown template.
        engine::Resources::Register("Test/Model", engine::Template("Test/Model", [](engine::GameObject&) {}));
    }

    // A minimal valid hand entry. `extra` goes in before the closing brace, so it must begin with
    // a comma, as in `, "Tier": 2`.
    static std::string Hand(const std::string& name, const std::string& extra = "") {
        return R"({"UniqueName": ")" + name + R"(", "ItemCategory": "Hand", "HandPrefab": "Test/Model")" +
               extra + "}";
    }
};

TEST_F(ShopCatalogueBadDataTest, ABadEntryIsReportedWithFileAndEntryAndTheOthersLoad) {
    const struct {
        std::string entry;
        // Only the middle of the message; the file label before it and the closing words after it
        // are the same for all cases and are added in the comparison.
        std::string line;
    } cases[] = {
        {R"({"UniqueName": "X", "ItemCategory": "Pizzza"})", R"(entry 1 ("X"): unknown category "Pizzza")"},
        {R"({"ItemCategory": "Hand", "HandPrefab": "Test/Model"})", R"(entry 1 (""): needs a "UniqueName")"},
        {Hand("A;B"), R"(entry 1 ("A;B"): "UniqueName" may not hold ';')"},
        {Hand("First"), R"(entry 1 ("First"): "UniqueName" is already taken by an earlier entry)"},
        {Hand("X", R"(, "Tittle": "typo")"), R"(entry 1 ("X"): unknown member "Tittle")"},
        {Hand("X", R"(, "BonusPercentage": 2.5)"),
         R"(entry 1 ("X"): "BonusPercentage" must be a whole number)"},
        {Hand("X", R"(, "Tier": 3000000000)"), R"(entry 1 ("X"): "Tier" must be a whole number)"},
        {Hand("X", R"(, "IsVisible": "yes")"), R"(entry 1 ("X"): "IsVisible" must be true or false)"},
        {Hand("X", R"(, "Color": [1, 2, 0])"),
         R"(entry 1 ("X"): "Color" must be 3 or 4 numbers from 0 to 1)"},
        {Hand("X", R"(, "PreviewPrefab": "Test/Nothing")"),
         R"(entry 1 ("X"): "PreviewPrefab" names no template: "Test/Nothing")"},
        {R"({"UniqueName": "X", "ItemCategory": "Shovel"})",
         R"(entry 1 ("X"): a Shovel item needs "ShovelPrefab")"},
        {R"({"UniqueName": "X", "ItemCategory": "Pizza", "Tier": 4, "UncookedPrefab": "Test/Model",
            "CookedPrefab": "Test/Model", "BurntPrefab": "Test/Model"})",
         R"(entry 1 ("X"): a food skin's "Tier" must be 0 to 3)"},
        {R"("Hand_X")", R"(entry 1 (""): must be an object)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        engine::Debug::ClearLines();
        // The bad entry sits between two good ones, so its zero-based index is 1. This shows that
        // loading goes on after it, and gives the duplicate case an earlier "First" to clash with.
        const std::string text = R"({"Items": [)" + Hand("First") + "," + c.entry + "," + Hand("Last") + "]}";
        const auto inventory = ShopCatalogueLoader::Parse("shop/Test.json", text);
        // Must hold before the items are indexed. The bad entry leaves no gap, so "Last" moves up
        // to index 1.
        ASSERT_EQ(inventory->Items.size(), 2u);
        EXPECT_EQ(inventory->Items[0]->UniqueName, "First");
        EXPECT_EQ(inventory->Items[1]->UniqueName, "Last");
        // Comparing the whole list also proves that a bad entry logs one line and no more.
        EXPECT_EQ(
            testing_support::ErrorLines(),
            std::vector<std::string>{"Shop catalogue shop/Test.json: " + c.line + "; the entry is left out"});
    }
}

TEST_F(ShopCatalogueBadDataTest, AGoodEntryTakesEveryFieldAndItsDefaults) {
    const auto inventory = ShopCatalogueLoader::Parse("shop/Test.json", R"({"Items": [
        {"UniqueName": "Donut2_Berry", "Title": "Berry", "BonusPercentage": 35, "Icon": "Berry", "ItemCategory": "Donut",
         "Tier": 2, "InitiallyOwned": true, "IsVisible": false, "SprinkleColor": [0.5, 0.25, 1], "Color": [1, 0, 0, 0.5],
         "UncookedFilledPrefab": "Test/Model", "CookedFilledPrefab": "Test/Model", "BurntFilledPrefab": "Test/Model",
         "UncookedHolePrefab": "Test/Model", "CookedHolePrefab": "Test/Model", "BurntHolePrefab": "Test/Model"},
        )" + Hand("Plain") + "]}");
    ASSERT_EQ(inventory->Items.size(), 2u);
    const game::ShopItem& donut = *inventory->Items[0];
    EXPECT_EQ(donut.Title, "Berry");
    EXPECT_EQ(donut.BonusPercentage, 35);
    EXPECT_EQ(donut.ItemCategory, Category::Donut);
    EXPECT_EQ(donut.Tier, 2);
    EXPECT_TRUE(donut.InitiallyOwned);
    EXPECT_FALSE(donut.IsVisible);
    // Three numbers are accepted for a colour, and the alpha then becomes 1. `Color` below gives
    // four and keeps its 0.5.
    EXPECT_EQ(donut.SprinkleColor, glm::vec4(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(donut.Color, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    // The name in the data has been resolved to the registered template itself.
    EXPECT_EQ(donut.CookedHolePrefab, engine::Resources::Load("Test/Model"));
    // Being owned or equipped is player state, not catalogue data: both stay false even though
    // this item is InitiallyOwned.
    EXPECT_FALSE(donut.IsOwned || donut.IsEquipped);
    // Gives only a name, a category and its required prefab, so everything checked here is a
    // default.
    const game::ShopItem& plain = *inventory->Items[1];
    EXPECT_EQ(plain.Title, "");
    EXPECT_EQ(plain.Tier, 0);
    EXPECT_FALSE(plain.InitiallyOwned);
    EXPECT_TRUE(plain.IsVisible);
    EXPECT_EQ(plain.Color, glm::vec4(1.0f));
    // Leaving the preview out is fine and logs nothing, unlike naming a template that does not
    // exist.
    EXPECT_FALSE(plain.PreviewPrefab);
    EXPECT_TRUE(testing_support::ErrorLines().empty());
}

TEST_F(ShopCatalogueBadDataTest, ATextThatIsNoCatalogueGivesAnEmptyShopAndSaysWhy) {
    // Three ways to fail: text cut off in the middle, valid JSON with an array at the top, and an
    // "Items" that is an object instead of an array.
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"{\"Items\": [", "Shop catalogue shop/Test.json: not readable JSON; the shop is empty"},
        {"[]", "Shop catalogue shop/Test.json: needs an object with an \"Items\" array; the shop is empty"},
        {"{\"Items\": {}}",
         "Shop catalogue shop/Test.json: needs an object with an \"Items\" array; the shop is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Debug::ClearLines();
        const auto inventory = ShopCatalogueLoader::Parse("shop/Test.json", c.text);
        // An unusable catalogue still gives an inventory, so callers get an empty shop rather than
        // a null.
        ASSERT_NE(inventory, nullptr);
        EXPECT_TRUE(inventory->Items.empty());
        EXPECT_EQ(testing_support::ErrorLines(), std::vector<std::string>{c.line});
    }
    // The last case left its line in the log; without this the comparison below would see two.
    engine::Debug::ClearLines();
    EXPECT_TRUE(ShopCatalogueLoader::LoadFile("/nonexistent/Shop.json")->Items.empty());
    EXPECT_EQ(
        testing_support::ErrorLines(),
        std::vector<std::string>{"Shop catalogue /nonexistent/Shop.json: cannot be read; the shop is empty"});
}

}  // namespace
}  // namespace content
