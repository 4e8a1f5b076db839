#pragma once
// The shop's paged grid of items: a component under the shop panel, living with the scene. It owns
// what it builds from its templates (pager, pages, cells, page toggles and buttons), destroys them
// on every rebuild, and keeps them as weak refs.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/deferred/Routine.h"
#include "engine/scene/Template.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/PagedScrollView.h"
#include "game/shop/ShopItem.h"

namespace game {

class ShopPanelElement;

class ShopElementContainer : public engine::Component {
public:
    static constexpr float kFirstWait = 0.1f;
    static constexpr float kHighlightTime = 2.0f;

    // Set in the scene.
    engine::TemplatePtr ElementParentPrefab;     // one page: a GridLayout with cells, spacing, padding
    engine::TemplatePtr ShopElementPrefab;       // one cell: a ShopPanelElement
    engine::TemplatePtr HorizontalScrollPrefab;  // a PagedScrollView; its first child holds the pages
    engine::TemplatePtr ToggleParentPrefab;      // the row of page toggles
    engine::TemplatePtr TogglePrefab;            // one toggle; its first child (or itself) marks the page
    engine::TemplatePtr LeftPageButtonPrefab;    // optional
    engine::TemplatePtr RightPageButtonPrefab;   // optional

    // Cells per page and page-button width: computed once per run, with the first grid built.
    static std::optional<int32_t> PageItemCount();
    static std::optional<float> PageButtonWidth();

    void CreateItems(const std::vector<ShopItemPtr>& items);
    void ClearItems();
    // Every cell's visibility rules again.
    void Refresh();
    const ShopItemPtr& SelectedShopItem() const { return m_SelectedShopItem; }
    // A change moves the border from the previous item's cell to the new one's.
    void SetSelectedShopItem(const ShopItemPtr& item);
    // The pager starts on the item's page (no change when no cell holds it).
    void SetStartingScreen(const ShopItemPtr& item);
    // The pager scrolls to the item's page.
    void GoToScreen(const ShopItemPtr& item);
    // From the current page on, wrapping around: the first page with an unowned item, scrolled to.
    // False when no page has one.
    bool GoToNextRandomItemPage();
    // One of the current page's unowned items, drawn at random; none when there is none.
    ShopItemPtr GetRandomAccessory();
    // The border runs over the current page's unowned cells for two seconds, slowing down.
    engine::Routine PlayUnlockAnimations();
    void LeftPageButtonClicked();
    void RightPageButtonClicked();
    void OnPageChanged(int page);
    void CalculatePageItemCount();

    // The grid as built: whether it exists, its pages and cells.
    bool HasGrid() const { return static_cast<bool>(m_HorizontalSnap); }
    int PageCount() const { return m_PageCount; }
    int CurrentPage() const;
    const std::vector<engine::Ref<ShopPanelElement>>& ShopElements() const { return m_ShopElements; }
    engine::PagedScrollView* HorizontalSnap() const { return m_HorizontalSnap.Get(); }
    engine::GameObject* ToggleParent() const { return m_ToggleParent.Get(); }
    engine::GameObject* LeftPageButton() const { return m_LeftPageButton.Get(); }
    engine::GameObject* RightPageButton() const { return m_RightPageButton.Get(); }
    // The cell showing `item`, or none.
    ShopPanelElement* FindElement(const ShopItemPtr& item) const;

private:
    int PageOf(const ShopItemPtr& item) const;
    std::vector<ShopPanelElement*> UnownedCellsOf(int page) const;
    engine::GameObject* MakePageButton(const engine::TemplatePtr& prefab,
                                       void (ShopElementContainer::*handler)());

    ShopItemPtr m_SelectedShopItem;
    engine::Ref<engine::GameObject> m_ToggleParent;
    engine::Ref<engine::PagedScrollView> m_HorizontalSnap;
    engine::Ref<engine::GameObject> m_LeftPageButton;
    engine::Ref<engine::GameObject> m_RightPageButton;
    engine::ListenerList<int>::Id m_PageListener = 0;
    std::vector<engine::Ref<ShopPanelElement>> m_ShopElements;
    int m_PageCount = 0;
};

}  // namespace game
