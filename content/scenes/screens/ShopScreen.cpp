/*
 * Builds the shop screen: category and tier tabs, a preview area, the item grid, two offers and
 * the overlays. Tabs and offers are made as real objects at once, whereas pages, cells, the pager
 * and the page controls are handed to the grid component as templates to be filled in later. The
 * filters are linked as a tree, with each food tab holding its tier filters and the objects to
 * show while it is active. Build adds the parts from back to front, since later siblings are hit
 * first. The panel component receives pointers to the texts, filters and buttons it has to change.
 */
#include "content/scenes/screens/ShopScreen.h"

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/GameScreens.h"
#include "content/scenes/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/PagedScrollView.h"
#include "game/screens/GuiManager.h"
#include "game/screens/ShopDummyRotator.h"
#include "game/screens/ShopElementContainer.h"
#include "game/screens/ShopPanel.h"
#include "game/screens/ShopPanelElement.h"
#include "game/shop/ShopCategoryFilter.h"
#include "game/shop/ShopTierFilter.h"

namespace content {
namespace {

using namespace ui;
using Gui = game::GuiManager;
using S = ShopScreen;
using Category = game::ShopItemCategory;

constexpr glm::vec2 kTabSize{196.0f, 110.0f};
// Tabs are 196 wide, so this step leaves a gap of 12. Five of them have centres from -416 to 416
// and outer edges at 514, inside the 1040-wide row.
constexpr float kTabStep = 208.0f;
constexpr float kTierStep = 240.0f;
// Room for two rows of cells, the spacing between them, and 20 of padding above and below. The two
// 20s must match the padding in PageTemplate.
constexpr float kPageHeight = 2.0f * S::CellSize + S::CellSpacing + 2.0f * 20.0f;
constexpr float kPagerHeight = 640.0f;
constexpr glm::vec2 kPageButtonSize{72.0f, 160.0f};
// Fully opaque, so the preview picture is darkened but not faded.
constexpr glm::vec4 kSilhouette{0.35f, 0.35f, 0.35f, 1.0f};

// One category tab; `tiers` decides whether it also gets a row of tier tabs.
struct TabKind {
    Category category;
    const char* label;
    bool tiers;
};
// Read with the same index as S::TabNames, so both lists need the same order. The assert below
// compares just their lengths and would not notice two swapped entries.
constexpr TabKind kTabs[] = {{Category::Pizza, "PIZZA", true},
                             {Category::Hotdog, "HOT DOG", true},
                             {Category::Donut, "DONUT", true},
                             {Category::Hand, "HAND", false},
                             {Category::Shovel, "SHOVEL", false}};
static_assert(std::size(kTabs) == S::TabNames.size());

// Adds a stretched overlay that lets taps through to the tab. The object is returned so that the
// caller can put it in the filter's list of things to show while active.
engine::GameObject* Highlight(engine::RectTransform& tab, const std::string& sprite) {
    engine::RectTransform* highlight = Element(S::TabHighlight, tab.GetGameObject(), Stretch());
    AddImage(*highlight, sprite, kWhite, false);
    return &highlight->GetGameObject();
}

// Tier tabs sit in a row of their own that the food tab shows while it is active.
std::vector<engine::Ref<game::ShopFilter>> AddTierTabs(engine::GameObject& panel, std::string_view tabName,
                                                       engine::GameObject*& row) {
    // The rows of the food tabs lie in the same place, so they are meant to show one at a time.
    // Prefixing the tab's name keeps their object names distinct.
    engine::RectTransform* rowRect =
        Element(std::string(tabName) + std::string(S::TierRowSuffix), panel,
                At({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -430.0f}, {760.0f, 100.0f}));
    // Handed back through the reference parameter, because the caller's filter has to show and
    // hide the row.
    row = &rowRect->GetGameObject();
    std::vector<engine::Ref<game::ShopFilter>> tiers;
    for (size_t t = 0; t < S::TierNames.size(); ++t) {
        engine::RectTransform* rect =
            Element(S::TierNames[t], *row, Centered({0.5f, 0.5f}, game::ShopTierFilter::kInactiveSize));
        // The offset of 1 centres a row of three: -240, 0 and 240.
        rect->SetAnchoredPosition({(float(t) - 1.0f) * kTierStep, 0.0f});
        AddImage(*rect, "ShopTierTab");
        // No click handler is passed; the filter component goes on the same object further down.
        AddButton(*rect);
        // Under the label, so the selected tab still reads.
        engine::GameObject* highlight = Highlight(*rect, "ShopTierTabSelected");
        AddText(*Element("Label", rect->GetGameObject(), Stretch()), std::to_string(t + 1), 40.0f);
        auto* filter = rect->GetGameObject().AddComponent<game::ShopTierFilter>();
        // Tiers count from 1, like the label: the first tab has t = 0, reads "1" and filters tier
        // 1.
        filter->Tier = int32_t(t + 1);
        filter->GameObjectsOnActive.emplace_back(highlight);
        tiers.emplace_back(filter);
    }
    return tiers;
}

// For each entry of kTabs this makes a button, its highlight, its label and a category filter, in
// that order, so the label lies above the highlight.
void AddTabs(engine::GameObject& panel, game::ShopPanel& shop) {
    engine::RectTransform* tabs =
        Element(S::Tabs, panel, At({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -300.0f}, {1040.0f, 120.0f}));
    for (size_t i = 0; i < std::size(kTabs); ++i) {
        const TabKind& kind = kTabs[i];
        engine::RectTransform* rect =
            Element(S::TabNames[i], tabs->GetGameObject(), Centered({0.5f, 0.5f}, kTabSize));
        rect->SetAnchoredPosition({(float(i) - 2.0f) * kTabStep, 0.0f});
        AddImage(*rect, "ShopTab");
        AddButton(*rect);
        engine::GameObject* highlight = Highlight(*rect, "ShopTabSelected");
        AddText(*Element("Label", rect->GetGameObject(), Stretch()), kind.label, 36.0f);
        auto* filter = rect->GetGameObject().AddComponent<game::ShopCategoryFilter>();
        filter->Categories = {kind.category};
        filter->GameObjectsOnActive.emplace_back(highlight);
        if (kind.tiers) {
            // AddTierTabs fills this in. The row joins the highlight in GameObjectsOnActive, so
            // both follow the tab's state. Tabs without tiers keep an empty SubFilters.
            engine::GameObject* row = nullptr;
            filter->SubFilters = AddTierTabs(panel, S::TabNames[i], row);
            filter->GameObjectsOnActive.emplace_back(row);
        }
        // Appended in tab order, so the index in Filters equals the index in kTabs.
        shop.Filters.emplace_back(filter);
    }
}

// Returns a recipe, not an object: the lambda fills whatever root it is given. The same holds for
// the other template functions below.
engine::TemplatePtr PageTemplate() {
    return std::make_shared<const engine::Template>(std::string(S::Page), [](engine::GameObject& root) {
        auto* rect = root.AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({kReferenceResolution.x, kPageHeight});
        auto* grid = root.AddComponent<engine::GridLayout>();
        grid->SetCellSize(glm::vec2(S::CellSize));
        grid->SetSpacing(glm::vec2(S::CellSpacing));
        grid->SetPadding({S::PageSidePadding, S::PageSidePadding, 20.0f, 20.0f});
        // Three cells to a line, with a page height made for two lines, gives six cells a page.
        grid->SetConstraintCount(3);
    });
}

// Adds a picture that takes no taps, so a tap anywhere on the cell reaches the cell's own button.
engine::Image* CellImage(engine::GameObject& cell, std::string_view name, const Layout& layout,
                         std::string sprite, glm::vec4 color = kWhite) {
    return AddImage(*Element(name, cell, layout), std::move(sprite), color, false);
}

engine::TemplatePtr CellTemplate() {
    return std::make_shared<const engine::Template>(std::string(S::Cell), [](engine::GameObject& root) {
        auto* rect = root.AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(glm::vec2(S::CellSize));
        AddImage(*rect, "ShopCell");
        // The component must exist before the button, because the click handler is bound to it.
        auto* cell = root.AddComponent<game::ShopPanelElement>();
        AddButton(*rect, *cell, &game::ShopPanelElement::ItemClick);
        // Item, silhouette and question mark share this layout and lie exactly on top of each
        // other, so the cell has to choose which of them shows.
        const Layout icon = Centered({0.5f, 0.55f}, {200.0f, 200.0f});
        cell->Item = CellImage(root, "Item", icon, "");
        cell->Preview = CellImage(root, "Preview", icon, "", kSilhouette);
        cell->Qm = CellImage(root, "Qm", icon, "QuestionMark");
        cell->Selected =
            CellImage(root, "Selected", At({1.0f, 1.0f}, {1.0f, 1.0f}, {-12.0f, -12.0f}, {64.0f, 64.0f}),
                      "EquippedMark");
        engine::Image* badge = CellImage(
            root, "BonusShape", At({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 12.0f}, {150.0f, 56.0f}), "BonusBadge");
        cell->BonusShape = badge;
        // The text is a child of the badge, so hiding the badge hides its text too.
        cell->BonusText = AddText(*Element("BonusText", badge->GetGameObject(), Stretch()), "", 36.0f);
        // Made last, so the frame is drawn over the icons and the badge.
        cell->Border = CellImage(root, "Border", Stretch(), "CellBorder");
    });
}

// Its own invisible image catches drags between the cells.
engine::TemplatePtr PagerTemplate() {
    return std::make_shared<const engine::Template>(std::string(S::Pager), [](engine::GameObject& root) {
        auto* rect = root.AddComponent<engine::RectTransform>();
        // Anchors at both top corners with a width delta of 0 make the pager as wide as its
        // parent; just the height is fixed.
        rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
        rect->SetSizeDelta({0.0f, kPagerHeight});
        AddImage(*rect, "", kClear);
        auto* pager = root.AddComponent<engine::PagedScrollView>();
        // Starts one page wide and pinned to the top-left corner, so added width extends to the
        // right.
        engine::RectTransform* content =
            Element(S::PagerContent, root,
                    At({0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {kReferenceResolution.x, kPageHeight}));
        pager->SetContent(content);
    });
}

engine::TemplatePtr ToggleRowTemplate() {
    return std::make_shared<const engine::Template>(std::string(S::ToggleRow), [](engine::GameObject& root) {
        auto* rect = root.AddComponent<engine::RectTransform>();
        // Anchor and pivot at the bottom centre keep the dots centred, 10 above the lower edge.
        rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        rect->SetPivot({0.5f, 0.0f});
        rect->SetAnchoredPosition({0.0f, 10.0f});
        rect->SetSizeDelta({36.0f, 36.0f});
        auto* grid = root.AddComponent<engine::GridLayout>();
        grid->SetCellSize({36.0f, 36.0f});
        grid->SetSpacing({20.0f, 0.0f});
        // A high limit keeps up to 32 dots on one line. Three dots, for instance, take 3 * 36 + 2
        // * 20 = 148.
        grid->SetConstraintCount(32);
    });
}

engine::TemplatePtr ToggleTemplate() {
    return std::make_shared<const engine::Template>(std::string(S::Toggle), [](engine::GameObject& root) {
        AddImage(*root.AddComponent<engine::RectTransform>(), "PageDot", kWhite, false);
        // The lit dot lies over the plain one and covers it fully, so switching this child alone
        // changes the look.
        AddImage(*Element("On", root, Stretch()), "PageDotOn", kWhite, false);
    });
}

engine::TemplatePtr PageButtonTemplate(std::string_view name, float side, std::string sprite) {
    // Side and sprite are captured by value because the template outlives this call.
    return std::make_shared<const engine::Template>(
        std::string(name), [side, sprite](engine::GameObject& root) {
            auto* rect = root.AddComponent<engine::RectTransform>();
            // `side` serves as both anchor and pivot: 0 sets the button flush against the left
            // edge and 1 against the right, so one function makes both.
            rect->SetAnchors({side, 0.55f}, {side, 0.55f});
            rect->SetPivot({side, 0.5f});
            rect->SetSizeDelta(kPageButtonSize);
            AddImage(*rect, sprite);
            AddButton(*rect);
        });
}

void AddGrid(engine::GameObject& panel, game::ShopPanel& shop) {
    // The layout is written out because its two anchors differ: it stretches over the panel's full
    // width and is 700 high. It starts 260 above the bottom, which clears the offers, whose tops
    // are at 70 + 160 = 230.
    engine::RectTransform* rect =
        Element(S::ElementContainer, panel,
                Layout{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 260.0f}, {0.0f, 700.0f}});
    auto* grid = rect->GetGameObject().AddComponent<game::ShopElementContainer>();
    // The component is given its templates before the panel gets the pointer to it, so the panel
    // receives a grid that is already equipped.
    grid->ElementParentPrefab = PageTemplate();
    grid->ShopElementPrefab = CellTemplate();
    grid->HorizontalScrollPrefab = PagerTemplate();
    grid->ToggleParentPrefab = ToggleRowTemplate();
    grid->TogglePrefab = ToggleTemplate();
    grid->LeftPageButtonPrefab = PageButtonTemplate(S::LeftPageButton, 0.0f, "PageLeft");
    grid->RightPageButtonPrefab = PageButtonTemplate(S::RightPageButton, 1.0f, "PageRight");
    shop.ElementContainer = grid;
}

void AddOffers(engine::GameObject& panel, game::ShopPanel& shop) {
    // At 460 wide and centred on -260 and 260, the two buttons have inner edges at -30 and 30.
    const glm::vec2 size{460.0f, 160.0f};
    engine::RectTransform* unlock =
        Element(S::UnlockButton, panel, At({0.5f, 0.0f}, {0.5f, 0.0f}, {-260.0f, 70.0f}, size));
    AddImage(*unlock, "ShopUnlockButton");
    AddButton(*unlock, shop, &game::ShopPanel::UnlockClick);
    shop.UnlockText = AddText(*Element(S::UnlockText, unlock->GetGameObject(), Stretch()), "", 56.0f);

    engine::RectTransform* watch =
        Element(S::WatchButton, panel, At({0.5f, 0.0f}, {0.5f, 0.0f}, {260.0f, 70.0f}, size));
    AddImage(*watch, "ShopWatchButton");
    // Here the button itself is kept as well as its text, so the panel can also change the
    // button's state.
    shop.WatchWinButton = AddButton(*watch, shop, &game::ShopPanel::RewardedClick);
    shop.WatchWinText = AddText(*Element(S::WatchWinText, watch->GetGameObject(), Stretch()), "", 56.0f);
}

}  // namespace

// Children are hit in reverse order: the blocker, made last, covers everything while it shows.
void ShopScreen::Build(engine::GameObject& canvas, Gui& gui) {
    auto* owner = AddPanel<game::ShopPanel>(GameScreens::ShopPanel, canvas);
    gui.ShopPanel = owner;
    engine::GameObject* panel = &owner->GetGameObject();
    AddImage(*panel->GetComponent<engine::RectTransform>(), "ShopBackground");

    // The invisible image gives the rotator an area to receive touches. It is made before the tabs
    // because it starts 520 below the top while the tier rows reach down to 530; in that strip the
    // tabs have to win.
    engine::RectTransform* preview =
        Element(PreviewArea, *panel, At({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -520.0f}, {1080.0f, 420.0f}));
    AddImage(*preview, "", kClear);
    preview->GetGameObject().AddComponent<game::ShopDummyRotator>();

    AddTabs(*panel, *owner);
    owner->NameText =
        AddText(*Element(NameText, *panel, At({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -540.0f}, {900.0f, 80.0f})),
                "", 60.0f);
    owner->BonusText =
        AddText(*Element(BonusText, *panel, At({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -620.0f}, {900.0f, 60.0f})),
                "", 44.0f);
    AddGrid(*panel, *owner);
    AddOffers(*panel, *owner);

    engine::RectTransform* exit =
        Element(GameScreens::ShopExitButton, *panel,
                At({1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -170.0f}, {110.0f, 110.0f}));
    AddImage(*exit, "CloseIcon");
    AddButton(*exit, *owner, &game::ShopPanel::ExitClick);

    // Hidden at first, and made after the grid and the offers so that it reads on top of them.
    engine::RectTransform* message =
        Element(YouNeedMoreText, *panel, Centered({0.5f, 0.5f}, {900.0f, 100.0f}));
    owner->YouNeedMoreText = AddText(*message, "", 56.0f);
    message->GetGameObject().SetActive(false);

    engine::RectTransform* blocker = Element(IgnoreClickImage, *panel, Stretch());
    AddImage(*blocker, "", kClear);
    // It has to start hidden, or it would swallow the first taps on the shop, the exit button
    // included.
    blocker->GetGameObject().SetActive(false);
    owner->IgnoreClickImage = blocker;
}

}  // namespace content
