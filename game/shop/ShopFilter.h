#pragma once
// A shop tab: a component on a tab object of the shop screen, living with the scene. Tabs form a
// tree (SubFilters) in which one path is active; the active leaf supplies the grid's items and the
// active top-level tab prices the shop's offers. It holds its children and the panel as weak refs.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopItemCategory.h"

namespace game {

class ShopPanel;

class ShopFilter : public engine::Component {
public:
    // Set in the scene.
    std::vector<engine::Ref<ShopFilter>> SubFilters;
    // Shown exactly while the tab is active; empty entries are skipped.
    std::vector<engine::Ref<engine::GameObject>> GameObjectsOnActive;
    // Bind the click of a button on the same object to Filter_Clicked at creation.
    bool AutoBind = true;
    // Set by Initialize; none for a top-level tab.
    engine::Ref<ShopFilter> ParentFilter;

    bool IsActive() const { return m_IsActive; }
    // Only a change runs OnIsActiveChanged.
    void SetIsActive(bool active);
    ShopFilter* ActiveSubFilter() const { return m_ActiveSubFilter.Get(); }
    // Only a change runs OnActiveSubFilterChanged.
    void SetActiveSubFilter(ShopFilter* filter);
    bool HasSubFilters() const { return !SubFilters.empty(); }
    bool IsInitialized() const { return m_IsInitialized; }
    const std::vector<ShopItemPtr>& FilteredItems() const { return m_FilteredItems; }

    // The first call only: keeps the accepted items in their order and initialises the sub-tabs
    // with them, this tab as their parent.
    void Initialize(const std::vector<ShopItemPtr>& items, ShopFilter* parent);
    // The items of the active leaf under this tab (none while no leaf is active).
    const std::vector<ShopItemPtr>& GetItems() const;
    // The leaf under this tab that accepts the item, or none.
    ShopFilter* GetMatchedFilterInSubs(const ShopItemPtr& item);
    void Clear();
    void Filter_Clicked();
    void UpdateGameObjects();

    virtual int32_t GetWatchAndRewardCoinPrice() const;
    virtual int32_t GetUnlockRandomPrice() const;
    virtual int32_t GetWatchAndRewardCoinPrice(ShopItemCategory category, int32_t tier) const;
    virtual int32_t GetUnlockRandomPrice(ShopItemCategory category, int32_t tier) const;
    virtual bool Condition(const ShopItem& shopItem) const = 0;

protected:
    void Awake() override;
    virtual void OnIsActiveChanged();
    virtual void OnActiveSubFilterChanged(ShopFilter* previous, ShopFilter* current);

    // The panel this tab is part of: the nearest one above it, else the screen manager's.
    ShopPanel* FindPanel() const;

private:
    bool m_IsActive = false;
    engine::Ref<ShopFilter> m_ActiveSubFilter;
    bool m_IsInitialized = false;
    std::vector<ShopItemPtr> m_FilteredItems;
};

}  // namespace game
