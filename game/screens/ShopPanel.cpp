/*
 * Runs the shop screen: opening and closing it, switching tabs, picking items and paying for
 * random unlocks. A tab change goes through FilterSelected, which rebuilds the grid from the
 * active filter, updates the price labels and previews the item the grid selected. The preview
 * comes back through the shop manager's signal, which fills in the name and bonus texts. An unlock
 * takes the coins first and hands over the item after the highlight animation, with
 * m_PendingUnlock recording what is still owed in between.
 */
#include "game/screens/ShopPanel.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameManager.h"
#include "game/core/Registry.h"
#include "game/screens/GuiManager.h"
#include "game/screens/ShopElementContainer.h"
#include "game/screens/Shown.h"
#include "game/services/Analytics.h"
#include "game/shop/ShopFilter.h"
#include "game/shop/ShopManager.h"

namespace game {
namespace {

constexpr glm::vec4 kReadyTint{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kNotReadyTint{0.8f, 0.8f, 0.8f, 1.0f};
constexpr float kMessageRise = 400.0f;
constexpr float kMessageRiseTime = 1.0f;
constexpr float kMessageFadeTime = 2.5f;

// An empty text counts as blank too. The unsigned char parameter matters, as isspace is undefined
// for negative values, which bytes of non-Latin text can have.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// Latin letters only: titles in other scripts stay as they are.
std::string UpperCased(std::string text) {
    // Bytes of multi-byte UTF-8 characters lie outside 'a' to 'z', so they pass through unchanged.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

}  // namespace

void ShopPanel::Initialize() {
    ShopManager* shop = ShopManager::Instance();
    if (!shop) {
        engine::Debug::LogError("ShopPanel: no shop manager to initialise the tabs from");
        return;
    }
    // The handler captures a bare this pointer, so OnDestroy has to disconnect it before the panel
    // is gone.
    m_PreviewConnection =
        shop->PreviewItemChanged.Connect([this](ShopItemPtr item) { OnPreviewItemChanged(item); });
    for (const engine::Ref<ShopFilter>& filter : Filters)
        if (ShopFilter* f = filter.Get()) f->Initialize(shop->Items(), nullptr);
}

void ShopPanel::Open() {
    GetGameObject().SetActive(true);
    Analytics::Instance()->SendShopOpen();
    SetShown(YouNeedMoreText, false);
    SetShown(IgnoreClickImage, false);

    const GameManager* manager = GameManager::Instance();
    const ShopItemPtr gift = manager ? manager->LastReceivedGift() : nullptr;
    // The filter found may be one nested inside a tab, since the search returns the match itself
    // and not the tab it was asked on.
    ShopFilter* opening = nullptr;
    if (gift)
        for (const engine::Ref<ShopFilter>& filter : Filters)
            if (ShopFilter* f = filter.Get())
                if ((opening = f->GetMatchedFilterInSubs(gift))) break;
    // A gift no tab holds opens the first tab, like a plain opening.
    if (!opening)
        for (const engine::Ref<ShopFilter>& filter : Filters)
            if ((opening = filter.Get())) break;
    // The tab is activated before FilterSelected, because the grid is filled only from a filter
    // that reports itself active.
    if (opening) opening->SetIsActive(true);
    FilterSelected();
    RefreshWatchButton();
}

void ShopPanel::Close() {
    GetGameObject().SetActive(false);
    Analytics::Instance()->SendShopClose();
    SetShown(IgnoreClickImage, false);
    for (const engine::Ref<ShopFilter>& filter : Filters)
        if (ShopFilter* f = filter.Get()) f->Clear();
}

// The grid comes first: building it selects the gift or equipped item, and that selection is what
// gets previewed.
void ShopPanel::FilterSelected() {
    UpdateElementContainer(nullptr);
    UpdateButtonsText();
    ShopManager* shop = ShopManager::Instance();
    ShopElementContainer* container = ElementContainer.Get();
    if (shop && container) shop->PreviewItem(container->SelectedShopItem());
}

ShopFilter* ShopPanel::ActiveFilter() const {
    return m_ActiveFilter.Get();
}

void ShopPanel::SetActiveFilter(ShopFilter* filter) {
    ShopFilter* previous = m_ActiveFilter.Get();
    if (previous == filter) return;
    // The new filter is stored before the old one is cleared, so ActiveFilter already gives the
    // new one while Clear runs.
    m_ActiveFilter = filter;
    if (previous) previous->Clear();
}

// Without an active filter the grid is just left empty. A focus item changes only the starting
// page, not the selection.
void ShopPanel::UpdateElementContainer(const ShopItemPtr& focusItem) {
    ShopElementContainer* container = ElementContainer.Get();
    if (!container) return;
    container->ClearItems();
    if (ShopFilter* filter = m_ActiveFilter.Get(); filter && filter->IsActive())
        container->CreateItems(filter->GetItems());
    if (focusItem) container->SetStartingScreen(focusItem);
}

// An owned item is selected, equipped if it isn't yet, and previewed. A visible but unowned one is
// only selected and previewed, and any other is ignored, leaving the current selection and preview
// alone.
void ShopPanel::ItemSelected(const ShopItemPtr& item) {
    ShopElementContainer* container = ElementContainer.Get();
    ShopManager* shop = ShopManager::Instance();
    if (!item || !container || !container->HasGrid() || !shop) return;
    if (item->IsOwned) {
        container->SetSelectedShopItem(item);
        if (!item->IsEquipped) {
            shop->SetEquippedItem(item->UniqueName);
            // Equipping changes more than the tapped cell, so all of them apply their rules again.
            container->Refresh();
        }
    } else if (item->IsVisible) {
        container->SetSelectedShopItem(item);
    } else {
        return;
    }
    shop->PreviewItem(item);
}

// A null item leaves the texts as they were. Otherwise a blank title or a bonus of zero or less
// hides its text object rather than showing an empty label.
void ShopPanel::OnPreviewItemChanged(const ShopItemPtr& item) {
    if (!item) return;
    if (engine::Text* name = NameText.Get()) {
        const bool blank = IsBlank(item->Title);
        name->GetGameObject().SetActive(!blank);
        if (!blank) name->SetText(UpperCased(item->Title));
    }
    if (engine::Text* bonus = BonusText.Get()) {
        const bool none = item->BonusPercentage <= 0;
        bonus->GetGameObject().SetActive(!none);
        if (!none) bonus->SetText(engine::Format("{0}% 奖励    ", item->BonusPercentage));
    }
}

// Both prices come from the active tab, so this runs again after a tab change and after each
// unlock. A price of 500 reads "500" or "+500", followed by the sprite tag.
void ShopPanel::UpdateButtonsText() {
    const ShopFilter* filter = m_ActiveFilter.Get();
    if (!filter) return;
    if (engine::Text* unlock = UnlockText.Get())
        unlock->SetText(engine::Format("{0}<sprite index=0>", filter->GetUnlockRandomPrice()));
    if (engine::Text* watch = WatchWinText.Get())
        watch->SetText(engine::Format("+{0}<sprite index=0 tint=1>", filter->GetWatchAndRewardCoinPrice()));
}

void ShopPanel::WatchWinSuccess() {
    const ShopFilter* filter = m_ActiveFilter.Get();
    GuiManager* gui = GuiManager::Instance();
    if (!filter || !gui) {
        engine::Debug::LogError(
            "ShopPanel: no active tab or screen manager to pay the watch-for-coins reward");
        return;
    }
    gui->UpdateTotalMoney(filter->GetWatchAndRewardCoinPrice(), false, glm::vec3(1.0f, 0.0f, 0.0f), true,
                          false);
}

// Shows the message at its starting place, then lets it rise and fade. Calling it again restarts
// it from the beginning.
void ShopPanel::AnimateYouNeedMore(std::string_view text) {
    engine::Text* message = YouNeedMoreText.Get();
    if (!message) return;
    message->GetGameObject().SetActive(true);
    message->SetText(std::string(text));
    // The old sequence is stopped before alpha and position are reset, or its tweens would go on
    // overwriting them.
    m_YouNeedMoreSequence.Kill();
    message->SetAlpha(1.0f);
    auto* rect = message->GetGameObject().GetComponent<engine::RectTransform>();
    if (rect) rect->SetAnchoredPosition({0.0f, 0.0f});

    // The tweens hold weak refs, so a step that runs after the text is destroyed does nothing.
    const engine::Ref<engine::Text> ref(message);
    const engine::Ref<engine::RectTransform> rectRef(rect);
    m_YouNeedMoreSequence = engine::Tweens::CreateSequence();
    m_YouNeedMoreSequence.SetTarget(message->GetGameObject());
    if (rect)
        m_YouNeedMoreSequence.Join(
            engine::Tweens::To([rectRef] { return rectRef ? rectRef->GetAnchoredPosition().y : 0.0f; },
                               [rectRef](float y) {
                                   if (engine::RectTransform* r = rectRef.Get())
                                       r->SetAnchoredPosition({r->GetAnchoredPosition().x, y});
                               },
                               kMessageRise, kMessageRiseTime));
    // Joined, so both start together: the text rises 400 units in the first second and goes on
    // fading in place until 2.5 seconds.
    m_YouNeedMoreSequence.Join(engine::Tweens::To([ref] { return ref ? ref->GetAlpha() : 0.0f; },
                                                  [ref](float a) {
                                                      if (engine::Text* t = ref.Get()) t->SetAlpha(a);
                                                  },
                                                  0.0f, kMessageFadeTime));
}

void ShopPanel::ExitClick() {
    if (GuiManager* gui = GuiManager::Instance()) gui->CloseShop();
}

void ShopPanel::RewardedClick() {
    if (GameManager* manager = GameManager::Instance()) manager->WatchRewardedGetCoin();
}

void ShopPanel::UnlockClick() {
    if (m_Unlocking) return;
    StartCoroutine(UnlockRoutine());
}

// Turns to a page with something left to unlock, checks the coins, draws the item and takes the
// payment. The page can therefore turn even when the coins fall short. Each early exit comes
// before the payment.
engine::Routine ShopPanel::UnlockRoutine() {
    ShopElementContainer* container = ElementContainer.Get();
    const ShopFilter* filter = m_ActiveFilter.Get();
    GuiManager* gui = GuiManager::Instance();
    if (!container || !filter || !gui) co_return;
    if (!container->GoToNextRandomItemPage()) {
        AnimateYouNeedMore(NoMoreItemText);
        co_return;
    }
    const int32_t price = filter->GetUnlockRandomPrice();
    if (Registry::CoinCount() < price) {
        AnimateYouNeedMore(NeedMoreText);
        co_return;
    }
    // The item is settled before the animation starts, so the running border has no say in the
    // result.
    const ShopItemPtr item = container->GetRandomAccessory();
    if (!item) co_return;
    gui->UpdateTotalMoney(-price, true);
    m_Unlocking = true;
    // From here on the item is paid for. If the panel is disabled during the animation, OnDisable
    // finds it here and grants it.
    m_PendingUnlock = item;
    SetShown(IgnoreClickImage, true);
    // Clears the selected cell's border so that only the running highlight is seen.
    container->SetSelectedShopItem(nullptr);
    co_await container->PlayUnlockAnimations();
    // OnDisable may have granted the item during the wait and cleared the field; stopping here
    // prevents a second grant.
    if (m_PendingUnlock != item) co_return;
    SetShown(IgnoreClickImage, false);
    GrantUnlock(item);
}

// The shared end of a paid unlock, reached from UnlockRoutine or OnDisable. The pending state is
// cleared first, so the same payment can't be handed over twice.
void ShopPanel::GrantUnlock(const ShopItemPtr& item) {
    m_Unlocking = false;
    m_PendingUnlock.reset();
    ShopManager* shop = ShopManager::Instance();
    if (!shop) return;
    // Ownership is recorded before ItemSelected, which equips only items marked as owned.
    shop->SetOwnedItem(item->UniqueName);
    ItemSelected(item);
    // Remembered as the last gift, so the next opening looks for the tab that holds it and the
    // grid selects it.
    if (GameManager* manager = GameManager::Instance()) manager->SetLastReceivedGift(item);
    Analytics::Instance()->SendShopItemBuy(ShopItemCategoryExtensions::Name(item->ItemCategory), item->Tier,
                                           item->UniqueName);
    if (ShopElementContainer* container = ElementContainer.Get()) container->Refresh();
    UpdateButtonsText();
}

void ShopPanel::Update() {
    // Readiness is polled every few frames, as the button has to follow a video becoming available
    // while the shop is open.
    if (engine::Time::FrameCount() % kWatchButtonRefreshFrames == 0) RefreshWatchButton();
}

void ShopPanel::RefreshWatchButton() {
    engine::Button* button = WatchWinButton.Get();
    if (!button) return;
    const GameManager* manager = GameManager::Instance();
    // Having no game manager counts as not ready.
    const bool ready = manager && manager->IsRewardedVideoReady();
    button->SetInteractable(ready);
    std::vector<engine::Graphic*> graphics;
    button->GetGameObject().GetComponentsInChildren<engine::Graphic>(graphics, true);
    // The tint goes on every graphic found under the button, so its icon and label dim along with
    // it.
    for (engine::Graphic* graphic : graphics) graphic->SetColor(ready ? kReadyTint : kNotReadyTint);
}

// A paid unlock cut short by the panel going away is handed over at once: coins are never lost.
void ShopPanel::OnDisable() {
    if (m_PendingUnlock) {
        // A copy is needed: GrantUnlock takes a reference and resets m_PendingUnlock, which would
        // empty the item it is working on.
        const ShopItemPtr item = m_PendingUnlock;
        SetShown(IgnoreClickImage, false);
        GrantUnlock(item);
    }
    // Cleared even when nothing was pending, so UnlockClick isn't blocked the next time the shop
    // opens.
    m_Unlocking = false;
}

void ShopPanel::OnDestroy() {
    m_PreviewConnection.Disconnect();
}

}  // namespace game
