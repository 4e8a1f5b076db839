// The shop's tabs: the active path through the tab tree, the items each tab accepts, the grid
// rebuilt on a click, and the prices the active tab asks the catalogue for.
#include "game/shop/ShopFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/HeadlessRemoteConfig.h"
#include "game/shop/ShopPanelFixture.h"

namespace shop_testing {
namespace {

// Writes every change of its active flag into the test's journal.
class JournalTier : public game::ShopTierFilter {
public:
    // Null until MakeTabs sets it, and a flag change before that is simply not recorded.
    std::vector<std::string>* journal = nullptr;

protected:
    // The base handler runs first, so the tab still behaves like an ordinary tier tab. The entry
    // then holds the object's name and the new state, for example "Tier2 on".
    void OnIsActiveChanged() override {
        game::ShopTierFilter::OnIsActiveChanged();
        if (journal) journal->push_back(GetGameObject().GetName() + (IsActive() ? " on" : " off"));
    }
};

class ShopFilterTest : public ShopPanelTest {
protected:
    // Tier 2 is the one pizza tier with two items, one of them not owned at the start. The donut
    // has no tab of its own in MakeTabs, so it serves as the item that no tab accepts.
    static Items Catalogue() {
        return MakeItems({{"P1a", Category::Pizza, 1, true},
                          {"P2a", Category::Pizza, 2, true},
                          {"P2b", Category::Pizza, 2},
                          {"P3a", Category::Pizza, 3, true},
                          {"D1a", Category::Donut, 1, true},
                          {"HandA", Category::Hand, 0, true},
                          {"HandB", Category::Hand, 0}});
    }

    // Pizza with journalled tier tabs 1 to 3, then the hand.
    void MakeTabs() {
        // The panel must exist already, so MakeScreen comes before this, and Start comes after it
        // to hand the items to the finished tab tree.
        pizzaTab = Tab<game::ShopCategoryFilter>("Pizza");
        pizzaTab->Categories = {Category::Pizza};
        for (int32_t t = 1; t <= 3; ++t) {
            auto* tier = Tab<JournalTier>("Tier" + std::to_string(t));
            tier->Tier = t;
            tier->journal = &journal;
            // The tier tabs hang below the pizza tab. Only the pizza tab itself is put into the
            // panel's list here, which is why ActiveFilter() names the category and never one of
            // these tiers.
            pizzaTab->SubFilters.emplace_back(tier);
            tiers.push_back(tier);
        }
        handTab = CategoryTab("Hand", {Category::Hand});
        panel->Filters.insert(panel->Filters.begin(), pizzaTab);
    }

    std::vector<std::string> journal;
    game::ShopCategoryFilter* pizzaTab = nullptr;
    game::ShopCategoryFilter* handTab = nullptr;
    std::vector<JournalTier*> tiers;
};

TEST_F(ShopFilterTest, ClickingATierTabOfAnInactiveCategoryActivatesTheWholePathAndRebuildsTheGridOnce) {
    MakeScreen();
    MakeTabs();
    Start(Catalogue());
    // The hand tab is made active first, so the click on a tier has to switch the category as well
    // as the tier.
    handTab->Filter_Clicked();
    ASSERT_EQ(panel->ActiveFilter(), handTab);
    // Start and the first click have built grids too, so the count is compared with this value and
    // not with a fixed number.
    const int built = pagersBuilt;
    journal.clear();

    // This click goes through the real button and so covers the binding to the tab, while the
    // later ones call the handler directly.
    tiers[1]->GetGameObject().GetComponent<engine::Button>()->Click();
    EXPECT_EQ(pagersBuilt, built + 1);
    EXPECT_EQ(panel->ActiveFilter(), pizzaTab);
    EXPECT_TRUE(pizzaTab->IsActive());
    EXPECT_FALSE(handTab->IsActive());
    EXPECT_EQ(pizzaTab->ActiveSubFilter(), tiers[1]);
    // The first tier tab is activated on the way, and deactivated again.
    EXPECT_EQ(journal, (std::vector<std::string>{"Tier1 on", "Tier1 off", "Tier2 on"}));
    EXPECT_EQ(CellNames(), (std::vector<std::string>{"P2a", "P2b"}));

    // The active tab again: only the grid is rebuilt.
    journal.clear();
    tiers[1]->Filter_Clicked();
    EXPECT_EQ(pagersBuilt, built + 2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(pizzaTab->ActiveSubFilter(), tiers[1]);
}

TEST_F(ShopFilterTest, TheActivePathShowsItsObjectsAndResizesTheTierTabs) {
    MakeScreen();
    MakeTabs();
    engine::GameObject* row = engine::GameObject::Create("TierRow", &panel->GetGameObject());
    // The second entry is an empty reference, which the update has to pass over without failing.
    pizzaTab->GameObjectsOnActive = {row, engine::Ref<engine::GameObject>()};
    Start(Catalogue());
    // The pizza tab is not active yet, so bringing its objects in line with its state hides the
    // row.
    pizzaTab->UpdateGameObjects();
    EXPECT_FALSE(row->IsActiveSelf());

    tiers[2]->Filter_Clicked();
    EXPECT_TRUE(row->IsActiveSelf());
    const auto size = [](const game::ShopFilter* f) {
        return f->GetGameObject().GetComponent<engine::RectTransform>()->GetSizeDelta();
    };
    EXPECT_EQ(size(tiers[2]), game::ShopTierFilter::kActiveSize);
    EXPECT_EQ(size(tiers[0]), game::ShopTierFilter::kInactiveSize);
    // GetItems() follows the active tier tab: tier 3 holds only P3a, although the category accepts
    // four pizzas.
    EXPECT_EQ(pizzaTab->GetItems().size(), 1u);

    // Another top-level tab clears the whole pizza path.
    handTab->Filter_Clicked();
    EXPECT_FALSE(row->IsActiveSelf());
    for (const JournalTier* tier : tiers) EXPECT_FALSE(tier->IsActive());
    EXPECT_EQ(pizzaTab->ActiveSubFilter(), nullptr);
    EXPECT_EQ(size(tiers[2]), game::ShopTierFilter::kInactiveSize);
    EXPECT_TRUE(pizzaTab->GetItems().empty());

    // Closing clears every tab.
    panel->Close();
    EXPECT_FALSE(handTab->IsActive());
}

TEST_F(ShopFilterTest, TabsKeepTheItemsOfTheirFirstInitializeAndFindTheLeafOfAnItem) {
    MakeScreen();
    MakeTabs();
    // Set before the panel starts, so that the first Initialize has a flag to clear.
    pizzaTab->SetIsActive(true);
    Start(Catalogue());
    // The first Initialize starts every tab inactive.
    EXPECT_FALSE(pizzaTab->IsActive());
    EXPECT_EQ(tiers[0]->ParentFilter.Get(), pizzaTab);
    ASSERT_EQ(tiers[1]->FilteredItems().size(), 2u);

    // A second Initialize with other items and another parent must change neither: the four pizzas
    // stay, and the pizza tab still has no parent.
    pizzaTab->Initialize(MakeItems({{"Other", Category::Pizza, 2}}), handTab);
    tiers[1]->Initialize({}, nullptr);
    EXPECT_EQ(pizzaTab->FilteredItems().size(), 4u);
    EXPECT_EQ(pizzaTab->ParentFilter.Get(), nullptr);
    EXPECT_EQ(tiers[1]->FilteredItems().size(), 2u);
    EXPECT_EQ(tiers[1]->ParentFilter.Get(), pizzaTab);

    // Each item is looked up in both top-level tabs. P2b leads to the tier 2 tab and not to the
    // pizza tab above it, HandB leads to the hand tab itself because that has no tabs below it,
    // and D1a fits neither.
    const struct {
        const char* item;
        game::ShopFilter* pizza;
        game::ShopFilter* hand;
    } cases[] = {{"P2b", tiers[1], nullptr},
                 {"P3a", tiers[2], nullptr},
                 {"HandB", nullptr, handTab},
                 {"D1a", nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(pizzaTab->GetMatchedFilterInSubs(shop->GetShopItem(c.item)), c.pizza);
        EXPECT_EQ(handTab->GetMatchedFilterInSubs(shop->GetShopItem(c.item)), c.hand);
    }
}

TEST_F(ShopFilterTest, AutoBindReplacesTheButtonsListenersWithTheTabsClick) {
    MakeScreen();
    int oldListener = 0;
    // The button's listener is there before the tab wakes.
    const auto makeTab = [&](const char* name, bool autoBind) {
        engine::GameObject* object = engine::GameObject::Create(name, &panel->GetGameObject());
        // The object sleeps while it is put together, so the tab wakes at the last SetActive, when
        // AutoBind has its value and the old listener is already attached.
        object->SetActive(false);
        Rect(*object);
        object->AddComponent<engine::Image>();
        object->AddComponent<engine::Button>()->OnClick.AddListener([&] { ++oldListener; });
        auto* tab = object->AddComponent<game::ShopCategoryFilter>();
        tab->AutoBind = autoBind;
        object->SetActive(true);
        return tab;
    };
    auto* bound = makeTab("Bound", true);
    auto* unbound = makeTab("Unbound", false);
    panel->Filters = {bound, unbound};
    Start(Catalogue());

    bound->GetGameObject().GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(bound->IsActive());
    // Zero shows that the old listener was removed and not merely joined by the tab's own. The
    // unbound tab below keeps it, and its click does not reach the tab.
    EXPECT_EQ(oldListener, 0);
    unbound->GetGameObject().GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(unbound->IsActive());
    EXPECT_EQ(oldListener, 1);
}

TEST_F(ShopFilterTest, TheActiveTabPricesItsFirstCategoryAndTheActiveTierTabsTier) {
    MakeScreen();
    MakeTabs();
    auto* mixed = CategoryTab("Mixed", {Category::Hotdog, Category::Pizza});
    auto* empty = CategoryTab("Empty", {});
    Items items = Catalogue();
    Start(items);
    shop->SetOwnedItem("P2b");  // pizza tier 2: 650; every other owned slot 600; no hot dog: 550
    auto& remote = dynamic_cast<engine::HeadlessRemoteConfig&>(engine::Services::RemoteConfig());
    // The multiplier arrives as text. It divides the unlock price and the fraction is dropped: 650
    // / 4 = 162.5 gives 162, and 550 / 4 = 137.5 gives 137.
    ASSERT_TRUE(remote.SetValues(nlohmann::json{{"watchAndRewardCoinMultiplier", "4"}}));
    remote.MarkLoaded();
    Frames(1);

    // The clicked tab and the tab asked for its price differ for the tiers: the click lands on a
    // tier tab, but the category above it answers, using the tier of its active sub tab.
    const struct {
        const char* name;
        game::ShopFilter* click;
        game::ShopFilter* top;
        int32_t unlock, watch;
    } cases[] = {
        {"tier 2 tab", tiers[1], pizzaTab, 650, 162},
        {"tier 1 tab", tiers[0], pizzaTab, 600, 150},
        {"no tier tabs", handTab, handTab, 600, 150},
        {"first of several categories", mixed, mixed, 550, 137},
        {"no category: the pizza slot of tier 0", empty, empty, 550, 137},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.click->Filter_Clicked();
        EXPECT_EQ(panel->ActiveFilter(), c.top);
        EXPECT_EQ(c.top->GetUnlockRandomPrice(), c.unlock);
        EXPECT_EQ(c.top->GetWatchAndRewardCoinPrice(), c.watch);
        // The labels must show the same numbers the tab returned, so the panel and the tab cannot
        // drift apart.
        EXPECT_EQ(panel->UnlockText->GetText(), std::to_string(c.unlock) + "<sprite index=0>");
        EXPECT_EQ(panel->WatchWinText->GetText(), "+" + std::to_string(c.watch) + "<sprite index=0 tint=1>");
    }
    EXPECT_TRUE(empty->FilteredItems().empty());
    EXPECT_EQ(mixed->FilteredItems().size(), 4u);  // the pizzas; there is no hot dog
    // A tier tab asked on its own prices its tier for the hand category.
    EXPECT_EQ(tiers[1]->GetUnlockRandomPrice(), shop->GetUnlockRandomPrice(Category::Hand, 2));
}

}  // namespace
}  // namespace shop_testing
