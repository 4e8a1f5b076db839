/*
 * Keeps one path active through a tree of tabs and divides the item list along it. Initialize
 * hands each tab the items its parent accepted, so it has to run before GetItems can return
 * anything. Activation travels upwards: a tab wakes its parent and becomes its active sub-tab, and
 * a tab without a parent reports to the panel. Deactivation travels downwards through the whole
 * subtree. The calls cross each other, and the equality checks in the two setters end the
 * recursion.
 */
#include "game/shop/ShopFilter.h"

#include "engine/ui/Button.h"
#include "game/screens/GuiManager.h"
#include "game/screens/ShopPanel.h"
#include "game/shop/ShopManager.h"

namespace game {

void ShopFilter::Awake() {
    if (AutoBind) {
        if (engine::Button* button = GetGameObject().GetComponent<engine::Button>()) {
            button->OnClick.RemoveAllListeners();
            // The listener holds a Ref and not a bare pointer, so a click that comes after the tab
            // is gone does nothing.
            button->OnClick.AddListener([self = engine::Ref<ShopFilter>(this)] {
                if (ShopFilter* filter = self.Get()) filter->Filter_Clicked();
            });
        }
    }
    // SetIsActive ignores an unchanged state, so a tab that starts inactive would otherwise leave
    // its objects as the scene set them.
    UpdateGameObjects();
}

void ShopFilter::SetIsActive(bool active) {
    if (active == m_IsActive) return;
    // Stored before the hook runs, because the hook can lead back here through the parent and must
    // then find nothing to change.
    m_IsActive = active;
    OnIsActiveChanged();
}

void ShopFilter::SetActiveSubFilter(ShopFilter* filter) {
    ShopFilter* previous = m_ActiveSubFilter.Get();
    if (previous == filter) return;
    m_ActiveSubFilter = filter;
    OnActiveSubFilterChanged(previous, filter);
}

void ShopFilter::Initialize(const std::vector<ShopItemPtr>& items, ShopFilter* parent) {
    if (m_IsInitialized) return;
    m_IsInitialized = true;
    SetIsActive(false);
    ParentFilter = parent;
    m_FilteredItems.clear();
    for (const ShopItemPtr& item : items)
        if (item && Condition(*item)) m_FilteredItems.push_back(item);
    // The sub-tabs receive the reduced list: if this tab accepts 4 of 10 items, a sub-tab tests
    // just those 4.
    for (const engine::Ref<ShopFilter>& sub : SubFilters)
        if (ShopFilter* filter = sub.Get()) filter->Initialize(m_FilteredItems, this);
}

const std::vector<ShopItemPtr>& ShopFilter::GetItems() const {
    static const std::vector<ShopItemPtr> kNone;
    const ShopFilter* filter = this;
    while (filter->HasSubFilters()) {
        filter = filter->ActiveSubFilter();
        if (!filter) return kNone;
    }
    return filter->m_FilteredItems;
}

// Searches depth first in SubFilters order and tests Condition directly, so it works before
// Initialize. An item this tab accepts but none of its sub-tabs does gives none.
ShopFilter* ShopFilter::GetMatchedFilterInSubs(const ShopItemPtr& item) {
    if (!item || !Condition(*item)) return nullptr;
    if (!HasSubFilters()) return this;
    for (const engine::Ref<ShopFilter>& sub : SubFilters)
        if (ShopFilter* filter = sub.Get())
            if (ShopFilter* found = filter->GetMatchedFilterInSubs(item)) return found;
    return nullptr;
}

void ShopFilter::Clear() {
    SetIsActive(false);
}

void ShopFilter::Filter_Clicked() {
    // A click on the active tab changes no state, yet the panel is still told of it.
    SetIsActive(true);
    if (ShopPanel* panel = FindPanel()) panel->FilterSelected();
}

void ShopFilter::UpdateGameObjects() {
    for (const engine::Ref<engine::GameObject>& object : GameObjectsOnActive)
        if (engine::GameObject* o = object.Get()) o->SetActive(m_IsActive);
}

void ShopFilter::OnIsActiveChanged() {
    UpdateGameObjects();
    if (m_IsActive) {
        if (ShopFilter* parent = ParentFilter.Get()) {
            // Waking a parent that has no active sub-tab makes it activate its first one. The next
            // call then replaces that one with this tab, so the order matters.
            parent->SetIsActive(true);
            parent->SetActiveSubFilter(this);
        } else if (ShopPanel* panel = FindPanel()) {
            panel->SetActiveFilter(this);
        }
        if (HasSubFilters() && !ActiveSubFilter())
            for (const engine::Ref<ShopFilter>& sub : SubFilters)
                if (ShopFilter* first = sub.Get()) {
                    first->SetIsActive(true);
                    break;
                }
        return;
    }
    // Forgetting the active sub-tab makes the next activation start again at the first one.
    SetActiveSubFilter(nullptr);
    for (const engine::Ref<ShopFilter>& sub : SubFilters)
        if (ShopFilter* filter = sub.Get()) filter->SetIsActive(false);
}

void ShopFilter::OnActiveSubFilterChanged(ShopFilter* previous, ShopFilter* /*current*/) {
    if (previous && previous->IsActive()) previous->SetIsActive(false);
}

ShopPanel* ShopFilter::FindPanel() const {
    if (ShopPanel* panel = GetGameObject().GetComponentInParent<ShopPanel>()) return panel;
    GuiManager* gui = GuiManager::Instance();
    return gui ? gui->ShopPanel.Get() : nullptr;
}

int32_t ShopFilter::GetWatchAndRewardCoinPrice() const {
    return GetWatchAndRewardCoinPrice(ShopItemCategory::Pizza, 0);
}

int32_t ShopFilter::GetUnlockRandomPrice() const {
    return GetUnlockRandomPrice(ShopItemCategory::Pizza, 0);
}

int32_t ShopFilter::GetWatchAndRewardCoinPrice(ShopItemCategory category, int32_t tier) const {
    const ShopManager* shop = ShopManager::Instance();
    return shop ? shop->GetWatchAndRewardCoinPrice(category, tier) : 0;
}

int32_t ShopFilter::GetUnlockRandomPrice(ShopItemCategory category, int32_t tier) const {
    const ShopManager* shop = ShopManager::Instance();
    return shop ? shop->GetUnlockRandomPrice(category, tier) : 0;
}

}  // namespace game
