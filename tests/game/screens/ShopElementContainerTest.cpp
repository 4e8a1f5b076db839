// The shop's paged grid: page geometry, pages and page buttons, selection, the search for an
// unowned item, the random pick and the timing of the unlock highlight; the cells' looks.
#include "game/screens/ShopElementContainer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/Registry.h"
#include "game/shop/ShopPanelFixture.h"

namespace shop_testing {
namespace {

// Checks the container directly, over small catalogues of hand items. A test makes items with
// Hands, passes them to Build and then reads the container, the pager's object tree or the cells.
// Item i lands on page i / 6 on the default canvas, and the page numbers expected throughout rest
// on that.
class ShopElementContainerTest : public ShopPanelTest {
protected:
    // `count` hand items named H0, H1, ...; those listed in `owned` are owned, H0 equipped.
    Items Hands(int count, const std::set<int>& owned = {0}) {
        // Everything is Category::Hand with tier 0, so all items compete for one equipped slot.
        // The number in the name is the catalogue index, which lets a test work out an item's page
        // from its name alone.
        std::vector<ItemDef> defs;
        for (int i = 0; i < count; ++i)
            defs.push_back({"H" + std::to_string(i), Category::Hand, 0, owned.count(i) > 0});
        return MakeItems(defs);
    }

    void Build(const Items& items) {
        // The order matters: the screen comes first, then the shop with its catalogue, and the
        // cells last, since they are made from the shop's own item list rather than from the
        // argument.
        MakeScreen();
        Start(items);
        container->CreateItems(shop->Items());
    }

    std::vector<size_t> PageSizes() const {
        std::vector<size_t> sizes;
        // Counts what is really in the object tree: each child of the pager's content is a page,
        // and each child of a page is a cell. An empty grid gives {0}, one page without cells, not
        // an empty list.
        const engine::GameObject& content = container->HorizontalSnap()->GetContent()->GetGameObject();
        for (size_t p = 0; p < content.GetChildCount(); ++p)
            sizes.push_back(content.GetChild(p)->GetChildCount());
        return sizes;
    }

    // Reads the object's own flag and ignores its parents, so it tells what the cell or container
    // switched on or off. A null pointer counts as not shown.
    static bool Shown(const engine::GameObject* o) { return o && o->IsActiveSelf(); }
    static bool Shown(const engine::Ref<engine::Image>& image) {
        return image && image->GetGameObject().IsActiveSelf();
    }
};

TEST_F(ShopElementContainerTest, SixCellsPerPageOnTheWideCanvasAndPageButtonsTheWidthOfTheMargin) {
    Build(Hands(1));
    EXPECT_EQ(game::ShopElementContainer::PageItemCount(), 6);
    EXPECT_FLOAT_EQ(*game::ShopElementContainer::PageButtonWidth(), 72.0f);
}

TEST_F(ShopElementContainerTest, ANarrowerCanvasHoldsFewerColumns) {
    // The width has to be given when the screen is made, because the page geometry checked below
    // depends on it.
    MakeScreen(800.0f);
    Start(Hands(1));
    container->CreateItems(shop->Items());
    // floor((800 - 180 + 24) / 304) = 2 columns.
    EXPECT_EQ(game::ShopElementContainer::PageItemCount(), 4);
    // Two columns 304 apart with a gap of 24 take 2 * 304 - 24 = 584 units, leaving 108 on each
    // side of 800; the button is 24 narrower than that, 84.
    EXPECT_FLOAT_EQ(*game::ShopElementContainer::PageButtonWidth(), 84.0f);
}

TEST_F(ShopElementContainerTest, ItemsFillPagesOfSixAndOnlySeveralPagesGetPageButtons) {
    const struct {
        int items;
        std::vector<size_t> pages;
    } cases[] = {{13, {6, 6, 1}}, {12, {6, 6}}, {0, {0}}, {6, {6}}, {7, {6, 1}}};
    MakeScreen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        // The screen is made once and reused, but each case needs its own catalogue. The previous
        // shop is destroyed first, and the frame lets that take effect before Start makes the next
        // one; the first case has no shop yet.
        if (shop) {
            engine::Destroy(&shop->GetGameObject());
            Frames(1);
        }
        // Nothing is owned here, so no equipped item can pull the grid to a later page. It opens
        // on page 0, which is why the left button is expected to be hidden below.
        Start(Hands(c.items, {}));
        // Clearing comes before filling because the container still holds the previous case's
        // grid. In the first case it runs with no grid at all and must cope with that.
        container->ClearItems();
        container->CreateItems(shop->Items());
        EXPECT_EQ(PageSizes(), c.pages);
        // No items still make one page with one toggle, so the page count never drops to 0 in
        // these cases.
        EXPECT_EQ(container->PageCount(), int(c.pages.size()));
        EXPECT_EQ(container->ShopElements().size(), size_t(c.items));
        EXPECT_EQ(container->ToggleParent()->GetChildCount(), c.pages.size());
        const bool buttons = c.pages.size() > 1;
        EXPECT_EQ(container->LeftPageButton() != nullptr, buttons);
        EXPECT_EQ(container->RightPageButton() != nullptr, buttons);
        // With a single page both buttons are null, so their state and size can be read only
        // inside this branch.
        if (buttons) {
            EXPECT_FALSE(Shown(container->LeftPageButton()));
            EXPECT_TRUE(Shown(container->RightPageButton()));
            EXPECT_EQ(container->LeftPageButton()->GetComponent<engine::RectTransform>()->GetSizeDelta(),
                      glm::vec2(72.0f, 160.0f));
        }
        // The cells keep catalogue order across the pages.
        for (size_t i = 0; i < container->ShopElements().size(); ++i)
            EXPECT_EQ(container->ShopElements()[i]->ShopItem, shop->Items()[i]);
        Frames(1);
    }
}

TEST_F(ShopElementContainerTest, PageButtonsTurnPagesAndShowOnlyWhereThereIsAPageToGoTo) {
    // Thirteen items give pages 0, 1 and 2, the smallest useful set: a first page, a last one, and
    // a middle one where both buttons show.
    Build(Hands(13));
    engine::PagedScrollView* pager = container->HorizontalSnap();
    const auto click = [](engine::GameObject* button) { button->GetComponent<engine::Button>()->Click(); };

    click(container->RightPageButton());
    EXPECT_EQ(pager->GetCurrentPage(), 1);
    EXPECT_TRUE(Shown(container->LeftPageButton()) && Shown(container->RightPageButton()));
    click(container->RightPageButton());
    EXPECT_EQ(pager->GetCurrentPage(), 2);
    EXPECT_FALSE(Shown(container->RightPageButton()));
    // The handler is called directly because the button is hidden on the last page. The limit must
    // therefore hold inside the handler too, not just through hiding the button.
    container->RightPageButtonClicked();  // no page beyond the last
    EXPECT_EQ(pager->GetCurrentPage(), 2);
    click(container->LeftPageButton());
    click(container->LeftPageButton());
    EXPECT_EQ(pager->GetCurrentPage(), 0);
    EXPECT_FALSE(Shown(container->LeftPageButton()));
    // The page toggles follow the page.
    pager->GoToPage(1, false);
    // Each toggle's first child is the mark of the current page. The page was changed on the pager
    // itself, without the buttons, so the toggles must follow the pager and not the clicks.
    const engine::GameObject* toggles = container->ToggleParent();
    EXPECT_FALSE(toggles->GetChild(0)->GetChild(0)->IsActiveSelf());
    EXPECT_TRUE(toggles->GetChild(1)->GetChild(0)->IsActiveSelf());

    // A rebuild drops the old pager and its buttons.
    engine::GameObject* oldLeft = container->LeftPageButton();
    container->ClearItems();
    EXPECT_FALSE(container->HasGrid());
    EXPECT_EQ(container->LeftPageButton(), nullptr);
    EXPECT_TRUE(oldLeft->IsDestroyRequested());
}

TEST_F(ShopElementContainerTest, TheEquippedItemIsSelectedWithItsBorderAndItsPageStartsTheGrid) {
    Items items = Hands(13, {2, 8});
    items[8]->InitiallyOwned = true;  // the later starting item of the slot stays equipped: page 1
    Build(items);
    EXPECT_EQ(container->SelectedShopItem(), items[8]);
    // Item 8 sits on page 8 / 6 = 1. The grid starts there because of the equipped item, without a
    // call to turn the page.
    EXPECT_EQ(container->CurrentPage(), 1);
    EXPECT_TRUE(Shown(container->FindElement(items[8])->Border));

    // Selecting moves the border from the old cell to the new one. Turning the page is asked for
    // separately, and item 12 then leads to page 12 / 6 = 2.
    container->SetSelectedShopItem(items[12]);
    EXPECT_FALSE(Shown(container->FindElement(items[8])->Border));
    EXPECT_TRUE(Shown(container->FindElement(items[12])->Border));
    container->GoToScreen(items[12]);
    EXPECT_EQ(container->CurrentPage(), 2);
    // An item that has no cell in the grid must leave the page as it is.
    container->SetStartingScreen(MakeItem({"Elsewhere"}));
    EXPECT_EQ(container->CurrentPage(), 2);
}

TEST_F(ShopElementContainerTest, TheNextPageWithAnUnownedItemIsFoundFromTheCurrentOneWrappingAround) {
    // Pages hold H0 to H5, H6 to H11, and H12. With H0 and H12 unowned and a start on page 1, page
    // 2 is tried before page 0, so 2 is expected. When nothing is found the page stays at the
    // start.
    const struct {
        const char* name;
        std::set<int> unowned;
        int start;
        bool found;
        int page;
    } cases[] = {
        {"the current page has one", {1, 7}, 1, true, 1},
        {"a later page", {0, 12}, 1, true, 2},
        {"wrapping to the first", {3}, 1, true, 0},
        {"none at all", {}, 2, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ownership is kept in the preferences, so without this wipe a case would inherit the
        // items owned in the one before. It has to happen before Build starts the shop.
        engine::Services::Preferences().DeleteAll();
        game::Registry::Reset();
        std::set<int> owned;
        for (int i = 0; i < 13; ++i)
            if (!c.unowned.count(i)) owned.insert(i);
        Build(Hands(13, owned));
        // The grid opens on the page of the equipped item, so the starting page of the case is set
        // explicitly.
        container->HorizontalSnap()->GoToPage(c.start, false);
        EXPECT_EQ(container->GoToNextRandomItemPage(), c.found);
        EXPECT_EQ(container->CurrentPage(), c.page);
        // The pick draws from the current page, so it has to follow the search. When everything is
        // owned there is nothing to draw and it returns null.
        const game::ShopItemPtr pick = container->GetRandomAccessory();
        EXPECT_EQ(pick != nullptr, c.found);
        if (pick) {
            EXPECT_FALSE(pick->IsOwned);
            // Recovers the index from the name, as in H12 to 12, and 12 / 6 = 2 must be the page
            // being shown.
            EXPECT_EQ(container->CurrentPage(), int(std::stoi(pick->UniqueName.substr(1)) / 6));
        }
        // Each case builds its own screen as well as its own shop. Both are destroyed, and the
        // frame completes that before the next Build.
        engine::Destroy(canvas);
        engine::Destroy(&shop->GetGameObject());
        Frames(1);
    }
}

TEST_F(ShopElementContainerTest, TheRandomPickDrawsAmongTheCurrentPagesUnownedItemsOnly) {
    Build(Hands(13, {0, 2, 4}));
    std::set<std::string> picks;
    // Fixed seeds make the outcome the same on every run, and thirty draws are enough for each of
    // the three candidates to turn up. H6 to H12 are unowned as well, but on later pages, so
    // drawing one would fail the comparison.
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        picks.insert(container->GetRandomAccessory()->UniqueName);
    }
    EXPECT_EQ(picks, (std::set<std::string>{"H1", "H3", "H5"}));
}

TEST_F(ShopElementContainerTest, TheHighlightRunsOverTheUnownedCellsWithWaitsThatGrowToTwoSeconds) {
    Build(Hands(6, {0, 1, 2}));
    container->SetSelectedShopItem(nullptr);  // as the unlock does before it starts
    // Border changes, read each frame of one millisecond.
    std::vector<std::pair<std::string, double>> ons;
    std::vector<double> offs;
    // Last state of each border, so that a change is noted once and not on every frame. Starting
    // at false is right because the selection, and with it the border, was just cleared.
    std::vector<bool> was(6, false);
    container->StartCoroutine(container->PlayUnlockAnimations());
    const double start = engine::Time::GetTimeAsDouble();
    // 2300 frames of a millisecond make 2.3 seconds, a little past the 2 seconds the whole
    // highlight takes, so the last switch-off is seen and any extra one would be counted.
    for (int frame = 0; frame < 2300; ++frame) {
        for (size_t i = 0; i < 6; ++i) {
            const bool on = Shown(container->ShopElements()[i]->Border);
            const double t = engine::Time::GetTimeAsDouble() - start;
            if (on && !was[i]) ons.push_back({container->ShopElements()[i]->ShopItem->UniqueName, t});
            if (!on && was[i]) offs.push_back(t);
            was[i] = on;
        }
        Frames(1, 0.001f);
    }
    // These stop the test on a wrong count, because the loop below indexes both lists up to 5.
    ASSERT_EQ(ons.size(), 6u);
    ASSERT_EQ(offs.size(), 6u);
    // Each wait is about 0.0933 longer than the one before, and the six add up to 2.0 seconds, the
    // time checked for the last switch-off. Three cells make six steps in two rounds.
    const double expected[] = {0.1, 0.1933, 0.2867, 0.38, 0.4733, 0.5667};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // The i-th switch-on is paired with the i-th switch-off, which works because one cell is
        // lit at a time. The tolerance is three of the one-millisecond frames.
        EXPECT_NEAR(offs[i] - ons[i].second, expected[i], 0.003);
        EXPECT_TRUE(ons[i].first == "H3" || ons[i].first == "H4" || ons[i].first == "H5");
        if (i >= 3) {
            EXPECT_EQ(ons[i].first, ons[i - 3].first);  // the shuffled cells, round and round
        }
    }
    EXPECT_NEAR(offs.back(), 2.0, 0.005);
    std::set<std::string> lit;
    for (const auto& on : ons) lit.insert(on.first);
    EXPECT_EQ(lit.size(), 3u);
}

TEST_F(ShopElementContainerTest, ASingleUnownedCellSkipsTheHighlight) {
    Build(Hands(8, {0, 1, 2, 3, 4, 6, 7}));  // page 0: H5 only
    container->SetSelectedShopItem(nullptr);
    bool done = false;
    // An empty component that merely hosts the coroutine, since the end of PlayUnlockAnimations
    // can be noticed only by a routine that awaits it.
    struct Runner : engine::Component {};
    auto* host = engine::GameObject::Create("Host")->AddComponent<Runner>();
    // The grid and the flag are passed as parameters, not captured. The lambda is a temporary that
    // is gone after this statement, while parameters are copied into the coroutine's own frame and
    // stay valid when it resumes.
    host->StartCoroutine([](game::ShopElementContainer* grid, bool* finished) -> engine::Routine {
        co_await grid->PlayUnlockAnimations();
        *finished = true;
    }(container, &done));
    EXPECT_FALSE(done);
    // One frame is enough to finish, against the two seconds of a full highlight.
    Frames(1);
    EXPECT_TRUE(done);
    for (const auto& cell : container->ShopElements()) EXPECT_FALSE(Shown(cell->Border));
}

TEST_F(ShopElementContainerTest, ACellShowsTheItemAccordingToOwnershipVisibilityAndBonus) {
    MakeScreen();
    Start({});
    // Ownership wins over visibility: an owned item shows its picture even when not visible. An
    // unowned visible one shows the preview, and the rest the question mark. The badge needs a
    // bonus above 0 on an item that is not hidden, so the hidden 30 shows none.
    const struct {
        const char* name;
        bool owned, visible, equipped;
        int32_t bonus;
        bool item, preview, qm, selected, badge;
    } cases[] = {
        {"owned and equipped", true, false, true, 20, true, false, false, true, true},
        {"owned", true, true, false, 0, true, false, false, false, false},
        {"visible for sale", false, true, false, 5, false, true, false, false, true},
        {"hidden", false, false, false, 30, false, false, true, false, false},
    };
    container->CreateItems(MakeItems({{"X"}}));
    // One cell is reloaded for all cases, so Load must also switch off whatever the previous case
    // switched on.
    game::ShopPanelElement* cell = container->ShopElements()[0].Get();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game::ShopItemPtr item = MakeItem({c.name, Category::Pizza, 1, false, c.visible, c.bonus});
        item->IsOwned = c.owned;
        item->IsEquipped = c.equipped;
        item->Color = {0.5f, 0.25f, 1.0f, 1.0f};
        // Switched on beforehand so that finding the border off afterwards proves Load clears it.
        cell->SetEnableBorder(true);
        cell->Load(item);
        EXPECT_EQ(Shown(cell->Item), c.item);
        EXPECT_EQ(Shown(cell->Preview), c.preview);
        EXPECT_EQ(Shown(cell->Qm), c.qm);
        EXPECT_EQ(Shown(cell->Selected), c.selected);
        EXPECT_EQ(Shown(cell->BonusShape), c.badge);
        EXPECT_FALSE(Shown(cell->Border));
        // The text is filled in even when the badge is hidden, so a bonus of 0 still reads 0%.
        EXPECT_EQ(cell->BonusText->GetText(), std::to_string(c.bonus) + "%");
        EXPECT_EQ(cell->Item->GetSprite(), "Icon_" + std::string(c.name));
        EXPECT_EQ(cell->Item->GetColor(), item->Color);
        EXPECT_EQ(cell->Preview->GetSprite(), "Icon_" + std::string(c.name));
    }
    // Refresh follows a change of ownership without touching the border.
    cell->ShopItem->IsOwned = true;
    cell->SetEnableBorder(true);
    cell->Refresh();
    EXPECT_TRUE(Shown(cell->Item));
    EXPECT_FALSE(Shown(cell->Qm));
    EXPECT_TRUE(Shown(cell->Border));
}

}  // namespace
}  // namespace shop_testing
