// The shop screen's own rules: opening on the first tab, tapping items, the previewed item's
// texts and the floating message.
#include "game/screens/ShopPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shop/ShopPanelFixture.h"

namespace shop_testing {
namespace {

// Tests the panel on a small hand-made catalogue without booting the game. OpenOnPizza builds the
// screen, the tabs and the shop, then opens the panel; from there on, each item announced for
// preview is collected in previewed.
class ShopPanelUnitTest : public ShopPanelTest {
protected:
    static Items Catalogue() {
        // One pizza for each situation: P1a is owned from the start, P1b is visible for sale, P1c
        // is hidden, and P1d becomes owned in OpenOnPizza. The hand gives the second tab something
        // to show.
        return MakeItems({{"P1a", Category::Pizza, 1, true, true, 20},
                          {"P1b", Category::Pizza, 1, false, true, 25},
                          {"P1c", Category::Pizza, 1, false, false, 30},
                          {"P1d", Category::Pizza, 1},
                          {"HandA", Category::Hand, 0, true}});
    }

    void OpenOnPizza() {
        MakeScreen();
        // The pizza tab is made before the hand tab, so it is the first one and the one that
        // opening must activate.
        pizzaTab = CategoryTab("Pizza", {Category::Pizza}, {1, 2});
        CategoryTab("Hand", {Category::Hand});
        Start(Catalogue());
        // Given after Start and not marked as a starting item, because the last starting item of a
        // slot ends up equipped. This way P1d is owned while P1a stays equipped.
        shop->SetOwnedItem("P1d");
        previewed.clear();
        // Connected before Open, so that the preview sent by the opening itself is recorded too.
        preview = shop->PreviewItemChanged.Connect(
            [this](game::ShopItemPtr item) { previewed.push_back(item->UniqueName); });
        panel->Open();
    }

    game::ShopItemPtr Item(const char* name) const { return shop->GetShopItem(name); }
    static bool Shown(const engine::Ref<engine::Image>& image) {
        return image && image->GetGameObject().IsActiveSelf();
    }

    game::ShopCategoryFilter* pizzaTab = nullptr;
    std::vector<std::string> previewed;
    engine::Connection preview;
};

TEST_F(ShopPanelUnitTest, OpeningActivatesTheFirstTabAndPreviewsItsEquippedItem) {
    OpenOnPizza();
    EXPECT_EQ(panel->ActiveFilter(), pizzaTab);
    EXPECT_TRUE(pizzaTab->ActiveSubFilter()->IsActive());
    EXPECT_EQ(CellNames(), (std::vector<std::string>{"P1a", "P1b", "P1c", "P1d"}));
    EXPECT_EQ(container->SelectedShopItem(), Item("P1a"));
    // Comparing the whole list also shows that opening announces the item once and not several
    // times.
    EXPECT_EQ(previewed, std::vector<std::string>{"P1a"});
    EXPECT_EQ(panel->NameText->GetText(), "P1A");
    // P1a and P1d are owned, one more than the starting item, so the price stands at 650 and not
    // at 600.
    EXPECT_EQ(panel->UnlockText->GetText(), "650<sprite index=0>");
    EXPECT_FALSE(panel->YouNeedMoreText->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(panel->IgnoreClickImage->GetGameObject().IsActiveSelf());

    panel->Close();
    EXPECT_FALSE(panel->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(pizzaTab->IsActive());
}

TEST_F(ShopPanelUnitTest, TappingAnOwnedItemEquipsItAVisibleOneIsPreviewedAndAHiddenOneIgnored) {
    OpenOnPizza();
    // The cases run in order on one open panel, each from the state the last one left. That is why
    // the tap on hidden P1c still expects P1b selected, and why P1a is equipped again at the end,
    // after P1d took its place.
    const struct {
        const char* item;
        const char* selected;
        const char* equipped;
        std::vector<std::string> previewed;
    } cases[] = {
        {"P1b", "P1b", "P1a", {"P1b"}},  // for sale: previewed only
        {"P1c", "P1b", "P1a", {}},       // hidden: nothing happens
        {"P1d", "P1d", "P1d", {"P1d"}},  // owned: equipped
        {"P1a", "P1a", "P1a", {"P1a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        previewed.clear();
        container->FindElement(Item(c.item))->GetGameObject().GetComponent<engine::Button>()->Click();
        EXPECT_EQ(container->SelectedShopItem(), Item(c.selected));
        EXPECT_TRUE(Shown(container->FindElement(Item(c.selected))->Border));
        EXPECT_EQ(shop->GetEquippedItem(Category::Pizza, 1), Item(c.equipped));
        EXPECT_EQ(previewed, c.previewed);
        // The equipped marks follow at once.
        for (const auto& cell : container->ShopElements())
            EXPECT_EQ(Shown(cell->Selected), cell->ShopItem->IsEquipped) << cell->ShopItem->UniqueName;
    }
    // Without a grid a tap does nothing.
    container->ClearItems();
    previewed.clear();
    // Called directly, as there is no cell left to click. P1d is owned and would be equipped if a
    // grid were there, so P1a staying equipped shows that the call stopped early.
    panel->ItemSelected(Item("P1d"));
    EXPECT_TRUE(previewed.empty());
    EXPECT_TRUE(Item("P1a")->IsEquipped);
}

TEST_F(ShopPanelUnitTest, ThePreviewedItemsTitleAndBonusShowUnlessThereAreNone) {
    OpenOnPizza();
    // A title of nothing but spaces counts as none, and so does a bonus of 0 or below. A null text
    // means that the label is hidden and its content is not checked. Characters without upper case
    // pass through unchanged.
    const struct {
        const char* title;
        int32_t bonus;
        bool nameShown;
        const char* name;
        bool bonusShown;
        const char* bonusText;
    } cases[] = {
        {"Cheesy Margherita", 25, true, "CHEESY MARGHERITA", true, "25% 奖励    "},
        {"   ", 0, false, nullptr, false, nullptr},
        {"", -5, false, nullptr, false, nullptr},
        {"pizza 披萨", 100, true, "PIZZA 披萨", true, "100% 奖励    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        game::ShopItemPtr item = MakeItem({"X"});
        item->Title = c.title;
        item->BonusPercentage = c.bonus;
        // The handler is called directly, so the item need not be in the catalogue or have a cell.
        panel->OnPreviewItemChanged(item);
        EXPECT_EQ(panel->NameText->GetGameObject().IsActiveSelf(), c.nameShown);
        if (c.name) {
            EXPECT_EQ(panel->NameText->GetText(), c.name);
        }
        EXPECT_EQ(panel->BonusText->GetGameObject().IsActiveSelf(), c.bonusShown);
        if (c.bonusText) {
            EXPECT_EQ(panel->BonusText->GetText(), c.bonusText);
        }
    }
}

TEST_F(ShopPanelUnitTest, TheMessageRisesFourHundredUnitsInASecondAndFadesOutOverTwoAndAHalf) {
    OpenOnPizza();
    engine::Text* message = panel->YouNeedMoreText.Get();
    auto* rect = message->GetGameObject().GetComponent<engine::RectTransform>();
    panel->AnimateYouNeedMore(game::ShopPanel::NoMoreItemText);
    EXPECT_TRUE(message->GetGameObject().IsActiveSelf());
    EXPECT_EQ(message->GetText(), "No more item to unlock");
    EXPECT_FLOAT_EQ(message->GetAlpha(), 1.0f);
    // Sixty frames make the one second of the rise. The fade takes longer, so the text must still
    // be visible at the top; the bound is loose and does not fix the curve.
    Frames(60);
    EXPECT_NEAR(rect->GetAnchoredPosition().y, 400.0f, 0.01f);
    EXPECT_GT(message->GetAlpha(), 0.3f);

    // A second message starts over from the middle, fully visible.
    panel->AnimateYouNeedMore(game::ShopPanel::NeedMoreText);
    EXPECT_EQ(message->GetText(), " 需要更多 <sprite=0>");
    EXPECT_EQ(rect->GetAnchoredPosition(), glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(message->GetAlpha(), 1.0f);
    // 150 frames cover the two and a half seconds of the fade, and one more allows for rounding in
    // the summed frame times.
    Frames(151);
    EXPECT_NEAR(message->GetAlpha(), 0.0f, 0.001f);
    EXPECT_NEAR(rect->GetAnchoredPosition().y, 400.0f, 0.01f);
}

}  // namespace
}  // namespace shop_testing
