#pragma once
// The shop screen; a component on its panel object under the game canvas, living with the scene.
// It holds its tabs, grid and texts as weak refs; the grid owns the cells it builds.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/deferred/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shop/ShopItem.h"

namespace game {

class ShopFilter;
class ShopElementContainer;

class ShopPanel : public engine::Component {
public:
    static constexpr std::string_view NoMoreItemText = "No more item to unlock";
    static constexpr std::string_view NeedMoreText = " 需要更多 <sprite=0>";
    static constexpr uint64_t kWatchButtonRefreshFrames = 60;

    // Set in the scene.
    std::vector<engine::Ref<ShopFilter>> Filters;
    engine::Ref<ShopElementContainer> ElementContainer;
    engine::Ref<engine::Button> WatchWinButton;
    engine::Ref<engine::Text> WatchWinText;
    engine::Ref<engine::Text> UnlockText;
    engine::Ref<engine::Text> YouNeedMoreText;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> BonusText;
    engine::Ref<engine::RectTransform> IgnoreClickImage;

    // From the shop manager once the catalogue is loaded.
    void Initialize();
    // From the screen manager.
    virtual void Open();
    virtual void Close();

    // From the tabs.
    void FilterSelected();
    ShopFilter* ActiveFilter() const;
    // A change clears the previously active top-level tab.
    void SetActiveFilter(ShopFilter* filter);

    // From the cells: equips an owned item, previews it or a visible unowned one.
    void ItemSelected(const ShopItemPtr& item);
    // From the game manager after a watch-for-coins video.
    void WatchWinSuccess();
    void UpdateButtonsText();
    void UpdateElementContainer(const ShopItemPtr& focusItem);
    void AnimateYouNeedMore(std::string_view text);
    void OnPreviewItemChanged(const ShopItemPtr& item);
    bool IsUnlocking() const { return m_Unlocking; }

    // Button handlers.
    void ExitClick();
    void RewardedClick();
    void UnlockClick();

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine UnlockRoutine();
    // Hands over the item the running unlock has been paid for.
    void GrantUnlock(const ShopItemPtr& item);
    void RefreshWatchButton();

    engine::Ref<ShopFilter> m_ActiveFilter;
    engine::Sequence m_YouNeedMoreSequence;
    engine::Connection m_PreviewConnection;
    ShopItemPtr m_PendingUnlock;  // paid for, not yet handed over
    bool m_Unlocking = false;
};

}  // namespace game
