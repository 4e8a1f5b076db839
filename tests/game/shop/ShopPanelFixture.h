/*
 * Builds the shop screen's object tree by hand and keeps pointers into it for tests. MakeScreen
 * comes first, because the tab helpers hang their objects under its panel; Start comes last,
 * making the shop and then initialising the panel over it. The grid receives templates instead of
 * finished cells, so what CellNames reads afterwards are the elements the container holds.
 */
#pragma once
// A shop screen without the rest of the game: a 1080 x 1920 canvas holding a ShopPanel with its
// texts, a grid made from small templates (cells 280 wide, 24 apart, 90 in from the sides: six per
// page) and whatever tabs a test adds, over the ShopFixture's manager.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/ShopElementContainer.h"
#include "game/screens/ShopPanel.h"
#include "game/screens/ShopPanelElement.h"
#include "game/shop/ShopCategoryFilter.h"
#include "game/shop/ShopFixture.h"
#include "game/shop/ShopTierFilter.h"

namespace shop_testing {

inline engine::RectTransform* Rect(engine::GameObject& object, glm::vec2 size = glm::vec2(100.0f)) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    return rect;
}

inline engine::Image* ChildImage(engine::GameObject& parent, const char* name) {
    engine::GameObject* child = engine::GameObject::Create(name, &parent);
    Rect(*child);
    return child->AddComponent<engine::Image>();
}

inline engine::Text* ChildText(engine::GameObject& parent, const char* name) {
    engine::GameObject* child = engine::GameObject::Create(name, &parent);
    Rect(*child);
    return child->AddComponent<engine::Text>();
}

class ShopPanelTest : public ShopTest {
protected:
    // The canvas, the panel (active) and its grid; tabs come from the test.
    void MakeScreen(float canvasWidth = 1080.0f) {
        canvas = engine::GameObject::Create("Canvas");
        // canvasWidth changes the canvas and what stretches with it, the panel and the grid; the
        // Page template stays 1080 wide whatever is passed.
        canvas->AddComponent<engine::Canvas>()->SetReferenceResolution({canvasWidth, 1920.0f});
        engine::GameObject* panelObject = engine::GameObject::Create("ShopPanel", canvas);
        auto* panelRect = Rect(*panelObject);
        // Opposite corners as anchors make the panel follow the canvas. The size delta comes on
        // top of that span, so the 100 x 100 from Rect has to go back to zero.
        panelRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        panelRect->SetSizeDelta({0.0f, 0.0f});
        panel = panelObject->AddComponent<game::ShopPanel>();
        panel->UnlockText = ChildText(*panelObject, "UnlockText");
        panel->WatchWinText = ChildText(*panelObject, "WatchWinText");
        panel->NameText = ChildText(*panelObject, "NameText");
        panel->BonusText = ChildText(*panelObject, "BonusText");
        panel->YouNeedMoreText = ChildText(*panelObject, "YouNeedMoreText");
        engine::GameObject* blocker = engine::GameObject::Create("IgnoreClickImage", panelObject);
        panel->IgnoreClickImage = Rect(*blocker);

        engine::GameObject* gridObject = engine::GameObject::Create("ElementContainer", panelObject);
        auto* gridRect = Rect(*gridObject, {0.0f, 700.0f});
        gridRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        container = gridObject->AddComponent<game::ShopElementContainer>();
        MakeTemplates(*container);
        panel->ElementContainer = container;
    }

    void MakeTemplates(game::ShopElementContainer& grid) {
        grid.ElementParentPrefab =
            std::make_shared<const engine::Template>("Page", [](engine::GameObject& root) {
                // Three columns take 3 x 280 + 2 x 24 = 888 of the 1080 - 2 x 90 = 900 between the
                // side paddings. Two rows take 2 x 280 + 24 = 584, exactly 624 - 2 x 20, so a
                // larger cell, gap or padding here no longer fits six.
                Rect(root, {1080.0f, 624.0f});
                auto* layout = root.AddComponent<engine::GridLayout>();
                layout->SetCellSize(glm::vec2(280.0f));
                layout->SetSpacing(glm::vec2(24.0f));
                layout->SetPadding({90.0f, 90.0f, 20.0f, 20.0f});
                layout->SetConstraintCount(3);
            });
        grid.ShopElementPrefab =
            std::make_shared<const engine::Template>("Cell", [](engine::GameObject& root) {
                Rect(root, glm::vec2(280.0f));
                root.AddComponent<engine::Image>();
                auto* cell = root.AddComponent<game::ShopPanelElement>();
                // The listener holds a Ref and tests it before the click, so it does not reach
                // through a plain pointer to a cell that has gone. The cell has to be added before
                // the button for the Ref to take it.
                root.AddComponent<engine::Button>()->OnClick.AddListener(
                    [ref = engine::Ref<game::ShopPanelElement>(cell)] {
                        if (ref) ref->ItemClick();
                    });
                cell->Item = ChildImage(root, "Item");
                cell->Preview = ChildImage(root, "Preview");
                cell->Qm = ChildImage(root, "Qm");
                cell->Selected = ChildImage(root, "Selected");
                cell->BonusShape = ChildImage(root, "BonusShape");
                cell->BonusText = ChildText(root, "BonusText");
                cell->Border = ChildImage(root, "Border");
            });
        grid.HorizontalScrollPrefab =
            std::make_shared<const engine::Template>("Pager", [this](engine::GameObject& root) {
                // Counts runs of this build function for the tests. The lambda keeps the fixture's
                // this, so nothing may be built from the template once the fixture is gone.
                ++pagersBuilt;
                auto* rect = Rect(root, {0.0f, 640.0f});
                rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
                auto* pager = root.AddComponent<engine::PagedScrollView>();
                engine::GameObject* content = engine::GameObject::Create("Content", &root);
                pager->SetContent(Rect(*content));
            });
        grid.ToggleParentPrefab =
            std::make_shared<const engine::Template>("Toggles", [](engine::GameObject& root) { Rect(root); });
        grid.TogglePrefab = std::make_shared<const engine::Template>("Toggle", [](engine::GameObject& root) {
            Rect(root);
            ChildImage(root, "On");
        });
        // The pairs hold the addresses of the grid's two fields, so the assignment through prefab
        // sets each of them; both buttons share one build.
        for (auto [prefab, name] :
             {std::pair{&grid.LeftPageButtonPrefab, "Left"}, {&grid.RightPageButtonPrefab, "Right"}})
            *prefab = std::make_shared<const engine::Template>(name, [](engine::GameObject& root) {
                Rect(root, {10.0f, 160.0f});
                root.AddComponent<engine::Button>()->OnClick.AddListener([] {});
            });
    }

    // A tab object under the panel: its rectangle, a button and the filter.
    template <class Filter>
    Filter* Tab(const std::string& name, engine::GameObject* parent = nullptr) {
        // Without a parent the tab goes under the panel, which must exist by then. Nothing is
        // entered in panel->Filters here; a caller that wants the tab listed adds it.
        engine::GameObject* object =
            engine::GameObject::Create(name, parent ? parent : &panel->GetGameObject());
        Rect(*object, game::ShopTierFilter::kInactiveSize);
        object->AddComponent<engine::Image>();
        object->AddComponent<engine::Button>();
        return object->AddComponent<Filter>();
    }

    // Tier tabs become siblings of the category tab under the panel, linked to it through
    // SubFilters; panel->Filters gets the category tab alone. For the name Hats and tiers {1, 2}
    // the objects are Hats, Hats/Tier1 and Hats/Tier2.
    game::ShopCategoryFilter* CategoryTab(const std::string& name, std::vector<Category> categories,
                                          std::vector<int32_t> tiers = {}) {
        auto* tab = Tab<game::ShopCategoryFilter>(name);
        tab->Categories = std::move(categories);
        for (int32_t tier : tiers) {
            auto* sub = Tab<game::ShopTierFilter>(name + "/Tier" + std::to_string(tier));
            sub->Tier = tier;
            tab->SubFilters.emplace_back(sub);
        }
        panel->Filters.emplace_back(tab);
        return tab;
    }

    // The manager loads the catalogue, then the panel takes it (no screen manager hands it over).
    void Start(Items items) {
        MakeShop(std::move(items));
        panel->Initialize();
    }

    // Names in the container's own order, for comparing a whole grid at once. Each element's
    // ShopItem is followed without a check, so every cell must have its item.
    std::vector<std::string> CellNames() const {
        std::vector<std::string> names;
        for (const auto& cell : container->ShopElements()) names.push_back(cell->ShopItem->UniqueName);
        return names;
    }

    // Plain pointers to objects made through the engine: the fixture never deletes them, and they
    // are null until MakeScreen has run.
    engine::GameObject* canvas = nullptr;
    game::ShopPanel* panel = nullptr;
    game::ShopElementContainer* container = nullptr;
    int pagersBuilt = 0;
};

}  // namespace shop_testing
