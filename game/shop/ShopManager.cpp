/*
 * Loads the catalogue with its stored ownership and equipment, applies equipped skins, prices the
 * random unlock and shows previews on a turning stand. Awake publishes the instance and reads the
 * prices, and Start fills the item list and the name map that the queries and the gift choice rely
 * on. Equipping goes through EquipShopItem, which keeps one item per category and tier and passes
 * its models to the food settings or the runner. Ownership and equipment live both in the item
 * flags and in the registry, so changes write to both.
 */
#include "game/shop/ShopManager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/text/Format.h"
#include "game/config/Config.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Registry.h"
#include "game/runner/CameraManager.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/runner/food/DonutSettings.h"
#include "game/runner/food/HotDogSettings.h"
#include "game/runner/food/PizzaSettings.h"
#include "game/screens/GuiManager.h"
#include "game/screens/ShopPanel.h"

namespace game {
namespace {

engine::Ref<ShopManager>& InstanceSlot() {
    // A function-local static is built on first use, so the slot is ready whichever file's static
    // objects are initialised first.
    static engine::Ref<ShopManager> instance;
    return instance;
}

const engine::StaticReset s_shopManagerReset{"game.ShopManager", [] { InstanceSlot().Reset(); }};

constexpr const char* kThumbsUp = "ThumbsUp";

// Narrows a 64-bit result by clamping instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Fields the entry leaves out keep the defaults of ShopUnlockData, and so does the whole result
// when there is no entry.
ShopUnlockData ToUnlockData(const std::optional<UnlockRandomEconomyItem>& entry) {
    ShopUnlockData data;
    if (entry) {
        if (entry->Price) data.Price = *entry->Price;
        if (entry->PriceIncrease) data.PriceIncrease = *entry->PriceIncrease;
    }
    return data;
}

void SetLayerRecursively(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (size_t i = 0; i < object.GetChildCount(); ++i) SetLayerRecursively(*object.GetChild(i), layer);
}

// Entry `tier` of one food settings array gets the skin's model and bonus.
void ApplyRecord(std::vector<PizzaSettings::Pizza>& records, int32_t tier, const engine::TemplatePtr& model,
                 int32_t bonus) {
    // The index is not checked here, so callers must have passed the same array and tier through
    // HasEntry.
    PizzaSettings::Pizza& record = records[size_t(tier)];
    record.ModelPrefab = model;
    record.BonusPercentage = bonus;
}

// The arrays' shortest length decides which tiers can be written at all.
bool HasEntry(int32_t tier, std::initializer_list<const std::vector<PizzaSettings::Pizza>*> arrays) {
    // With arrays of 3, 3 and 2 entries, tier 2 is refused for all of them, which prevents a skin
    // from being written to some cooking states and not to others.
    if (tier < 0) return false;
    for (const auto* records : arrays)
        if (size_t(tier) >= records->size()) return false;
    return true;
}

}  // namespace

ShopManager* ShopManager::Instance() {
    return InstanceSlot().Get();
}

void ShopManager::Awake() {
    InstanceSlot() = this;
    m_DefaultUnlockData = ShopUnlockData{};
    Config* config = Config::Instance();
    // Connecting first and then testing the flag covers both orders: a configuration that is
    // already there is read at once, a later one through the signal. Config must exist by now, as
    // the pointer is used unchecked.
    m_ConfigConnection = config->OnRemoteConfigInited.Connect([this] { ReadRemoteConfig(); });
    if (config->RemoteConfigInited()) ReadRemoteConfig();
}

void ShopManager::Start() {
    Initialize();
}

void ShopManager::Update() {
    if (MouseDownOnDummyArea) return;
    if (engine::GameObject* rotator = RotatorParent.Get()) {
        engine::Transform& t = rotator->GetTransform();
        const float deltaTime = engine::Time::DeltaTime();
        if (const uint32_t bits = std::bit_cast<uint32_t>(deltaTime); bits != m_TurnDeltaBits) {
            // A frame of 0.025 seconds gives a turn of 1 degree about the vertical axis, and a
            // full turn takes 9 seconds.
            m_Turn = glm::angleAxis(glm::radians(kTurnSpeed * deltaTime), glm::vec3(0, 1, 0));
            m_TurnDeltaBits = bits;
        }
        t.SetLocalRotation(t.GetLocalRotation() * m_Turn);
    }
}

void ShopManager::OnDestroy() {
    // A later manager may have taken the slot in its own Awake, so the slot is emptied only while
    // it still names this one.
    if (InstanceSlot().Get() == this) InstanceSlot().Reset();
    // The handler captured a bare this, which must not be called once the component is gone.
    m_ConfigConnection.Disconnect();
}

void ShopManager::SetIsShopOpen(bool open) {
    if (open == m_IsShopOpen) return;
    // The state changes even when there is no camera manager, so IsShopOpen stays correct without
    // one.
    m_IsShopOpen = open;
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras) return;
    if (open)
        cameras->ChangeShopCamera(0);
    else
        cameras->ChangeCamera(0);
}

ShopItemPtr ShopManager::GetShopItem(std::string_view uniqueName) const {
    auto it = m_ShopItems.find(std::string(uniqueName));
    return it == m_ShopItems.end() ? nullptr : it->second;
}

bool ShopManager::IsOwned(std::string_view uniqueName) const {
    const ShopItemPtr item = GetShopItem(uniqueName);
    return item && item->IsOwned;
}

bool ShopManager::IsEquipped(std::string_view uniqueName) const {
    const ShopItemPtr item = GetShopItem(uniqueName);
    return item && item->IsEquipped;
}

ShopItemPtr ShopManager::GetEquippedItem(ShopItemCategory category, int32_t tier) const {
    auto it = m_EquippedItems.find(ShopItemTier{category, tier});
    return it == m_EquippedItems.end() ? nullptr : it->second;
}

bool ShopManager::IsAllOwned() const {
    // The items are dereferenced unchecked because Initialize keeps null entries out of the list.
    return std::all_of(m_ItemList.begin(), m_ItemList.end(), [](const ShopItemPtr& i) { return i->IsOwned; });
}

int32_t ShopManager::GetOwnedItemCount(ShopItemCategory category, int32_t tier) const {
    const auto owned = std::count_if(m_ItemList.begin(), m_ItemList.end(), [&](const ShopItemPtr& i) {
        return i->ItemCategory == category && i->Tier == tier && i->IsOwned;
    });
    // The starting item does not count towards the price: 3 owned items give 2.
    return Saturate(int64_t(owned) - 1);
}

void ShopManager::SetOwnedItem(std::string_view uniqueName) {
    const ShopItemPtr item = GetShopItem(uniqueName);
    if (!item) return;
    item->IsOwned = true;
    Registry::AddToOwnedAccessories(item->UniqueName);
    Registry::Save();
}

void ShopManager::SetEquippedItem(std::string_view uniqueName) {
    const ShopItemPtr item = GetShopItem(uniqueName);
    if (!item) return;
    // EquipShopItem clears the mark of the item it replaces but does not set the new one, so the
    // mark and the registry entry are made here. Saving comes last, so that one write covers both
    // the added and the removed name.
    item->IsEquipped = true;
    Registry::AddToEquippedAccessories(item->UniqueName);
    EquipShopItem(item);
    Registry::Save();
}

void ShopManager::EquipShopItem(const ShopItemPtr& item) {
    if (!item) return;
    const ShopItemTier slot{item->ItemCategory, item->Tier};
    // The comparison with the item itself matters when it is equipped again: without it, the item
    // would lose its own mark and its registry entry.
    if (auto it = m_EquippedItems.find(slot); it != m_EquippedItems.end() && it->second != item) {
        it->second->IsEquipped = false;
        Registry::RemoveFromEquippedAccessories(it->second->UniqueName);
        m_EquippedItems.erase(it);
    }
    m_EquippedItems[slot] = item;
    if (ShopItemCategoryExtensions::IsFood(item->ItemCategory))
        ApplyToFood(*item);
    else
        ApplyToRunner(*item);
    // Raised after the models are applied, so listeners find the slot and the settings already
    // changed. It is also raised for each item that Initialize equips.
    EventManager::ItemEquippedEvent().Raise();
}

void ShopManager::ApplyToFood(const ShopItem& item) {
    const int32_t tier = item.Tier;
    // A refusal logs the item and leaves the settings as they were. The slot has been filled by
    // then, so the item still counts as equipped.
    const auto refuse = [&item](const char* what) {
        engine::Debug::LogError(engine::Format("ShopManager: {0} has no entry {1} for \"{2}\"", what,
                                               item.Tier, item.UniqueName));
    };
    switch (item.ItemCategory) {
        case ShopItemCategory::Pizza: {
            game::PizzaSettings* s = PizzaSettings.get();
            // All three arrays are checked before the first write, so the skin is applied as a
            // whole or not at all. The other foods follow the same pattern.
            if (!s || !HasEntry(tier, {&s->UncookedPizzas, &s->CookedPizzas, &s->BurntPizzas}))
                return refuse("the pizza settings");
            ApplyRecord(s->UncookedPizzas, tier, item.UncookedPrefab, item.BonusPercentage);
            ApplyRecord(s->CookedPizzas, tier, item.CookedPrefab, item.BonusPercentage);
            ApplyRecord(s->BurntPizzas, tier, item.BurntPrefab, item.BonusPercentage);
            break;
        }
        case ShopItemCategory::Hotdog: {
            game::HotDogSettings* s = HotdogSettings.get();
            if (!s || !HasEntry(tier, {&s->UncookedHotdogs, &s->CookedHotdogs, &s->BurntHotdogs}))
                return refuse("the hot dog settings");
            ApplyRecord(s->UncookedHotdogs, tier, item.UncookedPrefab, item.BonusPercentage);
            ApplyRecord(s->CookedHotdogs, tier, item.CookedPrefab, item.BonusPercentage);
            ApplyRecord(s->BurntHotdogs, tier, item.BurntPrefab, item.BonusPercentage);
            break;
        }
        case ShopItemCategory::Donut: {
            game::DonutSettings* s = DonutSettings.get();
            if (!s || !HasEntry(tier, {&s->UncookedDonuts, &s->CookedDonuts, &s->BurntDonuts,
                                       &s->UncookedDonutsWithHole, &s->CookedDonutsWithHole,
                                       &s->BurntDonutsWithHole}))
                return refuse("the donut settings");
            // The settings hold one sprinkle colour for all tiers, so skins of other tiers must
            // not overwrite it.
            if (tier == 1) s->SprinkleColor = item.SprinkleColor;
            // Donuts come in a filled and a holed shape, each with its own three models, so the
            // plain UncookedPrefab, CookedPrefab and BurntPrefab are not used for them.
            ApplyRecord(s->UncookedDonuts, tier, item.UncookedFilledPrefab, item.BonusPercentage);
            ApplyRecord(s->CookedDonuts, tier, item.CookedFilledPrefab, item.BonusPercentage);
            ApplyRecord(s->BurntDonuts, tier, item.BurntFilledPrefab, item.BonusPercentage);
            ApplyRecord(s->UncookedDonutsWithHole, tier, item.UncookedHolePrefab, item.BonusPercentage);
            ApplyRecord(s->CookedDonutsWithHole, tier, item.CookedHolePrefab, item.BonusPercentage);
            ApplyRecord(s->BurntDonutsWithHole, tier, item.BurntHolePrefab, item.BonusPercentage);
            break;
        }
        // EquipShopItem sends these two to ApplyToRunner, so nothing is left to do for them here.
        case ShopItemCategory::Hand:
        case ShopItemCategory::Shovel:
            break;
    }
}

// Tests and tools may run without a runner; the slot is still equipped.
void ShopManager::ApplyToRunner(const ShopItem& item) {
    GameManager* manager = GameManager::Instance();
    game::PlayerBehaviour* runner = manager ? manager->PlayerBehaviour.Get() : nullptr;
    if (!runner) return;
    if (item.ItemCategory == ShopItemCategory::Hand)
        runner->ChangeHand(item.HandPrefab);
    else if (item.ItemCategory == ShopItemCategory::Shovel)
        runner->ChangeShovel(item.ShovelPrefab);
}

void ShopManager::PreviewItem(const ShopItemPtr& item) {
    if (!item) return;
    // Raised before the style is looked up, so listeners also hear of items whose slot has no
    // stand. For those items the previous model and materials stay in place.
    PreviewItemChanged.Raise(item);
    const PlatformCategoryStyle* style = FindStyle(*item);
    if (!style) return;
    // The old model goes even if the new item has no valid preview template. The stand is then
    // empty but still takes the new slot's materials.
    if (engine::GameObject* old = m_CurrentPreviewObj.Get()) engine::Destroy(old);
    m_CurrentPreviewObj.Reset();
    ShowOnStand(*item, *style);
    // A style without a material leaves the one from the earlier preview on the surface. The same
    // holds for the two planes below.
    if (engine::Renderer* stand = Stand.Get(); stand && style->StandMaterial)
        stand->SetSharedMaterial(style->StandMaterial);
    if (engine::Renderer* background = BGPlane.Get(); background && style->BGMaterial)
        background->SetSharedMaterial(style->BGMaterial);
    if (engine::Renderer* pattern = PatternPlane.Get(); pattern && style->PatternMaterial)
        pattern->SetSharedMaterial(style->PatternMaterial);
}

// The first matching style wins. The result points into PlatformCategoryStyles, so it must not be
// kept across a change to that vector.
const PlatformCategoryStyle* ShopManager::FindStyle(const ShopItem& item) const {
    for (const PlatformCategoryStyle& style : PlatformCategoryStyles)
        if (style.Category == item.ItemCategory && style.Tier == item.Tier) return &style;
    return nullptr;
}

void ShopManager::ShowOnStand(const ShopItem& item, const PlatformCategoryStyle& style) {
    if (!item.PreviewPrefab || !item.PreviewPrefab->IsValid()) return;
    engine::GameObject* parent = style.Parent.Get();
    engine::GameObject* model = engine::Instantiate(*item.PreviewPrefab);
    // The template's own scale at the root, kept on the stand whatever the stand's scale is.
    const glm::vec3 scale = model->GetTransform().GetLossyScale();
    model->SetParent(parent, true);
    engine::Transform& t = model->GetTransform();
    // Puts the model at the parent's origin without rotation, whatever placement its template's
    // root had.
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(scale);
    SetLayerRecursively(*model, kShopPlatformLayer);
    // Hands are previewed in a thumbs-up pose. A hand model without an animator is shown as it is.
    if (item.ItemCategory == ShopItemCategory::Hand)
        if (auto* animator = model->GetComponentInChildren<engine::Animator>(true))
            animator->Play(kThumbsUp, 0, kHandPreviewStart);
    m_CurrentPreviewObj = model;
}

ShopUnlockKey ShopManager::GetUnlockKey(ShopItemCategory category, int32_t tier) {
    switch (category) {
        case ShopItemCategory::Pizza:
        case ShopItemCategory::Hotdog:
        case ShopItemCategory::Donut:
            // Tiers other than 2 and 3, including 0 and negative ones, use Food1. The three foods
            // share these keys, but owned items are counted per category and tier, so a pizza
            // unlock does not raise the hot dog price.
            return tier == 3 ? ShopUnlockKey::Food3 : tier == 2 ? ShopUnlockKey::Food2 : ShopUnlockKey::Food1;
        case ShopItemCategory::Hand:
            return ShopUnlockKey::Hand;
        case ShopItemCategory::Shovel:
            return ShopUnlockKey::Shovel;
    }
    // Reached only by a value outside the enumeration, such as one cast from a number.
    return ShopUnlockKey::Food1;
}

int32_t ShopManager::GetUnlockRandomPrice(ShopItemCategory category, int32_t tier) const {
    auto it = m_UnlockDataCollection.find(GetUnlockKey(category, tier));
    const ShopUnlockData& data = it != m_UnlockDataCollection.end() ? it->second : m_DefaultUnlockData;
    // With a price of 100 and an increase of 50, 3 owned items count as 2 and give 200. With none
    // owned the count is -1 and the price is 50. The sum is formed in 64 bits and then clamped, so
    // large configured values cannot wrap.
    return Saturate(int64_t(data.Price) + int64_t(data.PriceIncrease) * GetOwnedItemCount(category, tier));
}

int32_t ShopManager::GetWatchAndRewardCoinPrice(ShopItemCategory category, int32_t tier) const {
    return DivideByWatchMultiplier(GetUnlockRandomPrice(category, tier));
}

int32_t ShopManager::DivideByWatchMultiplier(int32_t price) const {
    // The multiplier starts at 2 and ReadRemoteConfig accepts only finite values above zero, so
    // this never divides by zero. A price of 75 gives 37.5 and so 37, and -75 gives -37.
    const double quotient = std::trunc(double(price) / double(m_WatchAndRewardCoinMultiplier));
    // A tiny multiplier can push the quotient beyond 64 bits, where the conversion to an integer
    // would be undefined, so it is clamped before the cast.
    return Saturate(int64_t(std::clamp(quotient, -9.0e18, 9.0e18)));
}

ShopItemPtr ShopManager::GetGiftBoxItem() {
    ShopItemPtr chosen;
    if (const auto& set = GameManager::ChestItemSet()) {
        // The configured chest names come first, in their own order. Names that are unknown or
        // already owned are passed over, and if none is left the choice falls to the catalogue.
        for (const std::string& name : *set) {
            const ShopItemPtr item = GetShopItem(name);
            if (item && !item->IsOwned) {
                chosen = item;
                break;
            }
        }
    }
    if (!chosen) {
        // Groups of unowned items by category, in the order of their first member.
        std::vector<std::vector<ShopItemPtr>> groups;
        for (const ShopItemPtr& item : m_ItemList) {
            if (item->IsOwned) continue;
            auto group = std::find_if(groups.begin(), groups.end(), [&](const std::vector<ShopItemPtr>& g) {
                return g.front()->ItemCategory == item->ItemCategory;
            });
            if (group == groups.end())
                groups.push_back({item});
            else
                group->push_back(item);
        }
        if (groups.empty()) return nullptr;
        // The draw is between categories, not items: five unowned pizzas and one unowned hand form
        // two groups. Within the drawn group the earliest item in the catalogue is taken.
        chosen = groups[size_t(engine::Random::Range(0, int(groups.size())))].front();
    }
    // The gift becomes owned and is saved at once, but it is not equipped. This also holds when
    // there is no game manager to remember it.
    SetOwnedItem(chosen->UniqueName);
    if (GameManager* manager = GameManager::Instance()) manager->SetLastReceivedGift(chosen);
    return chosen;
}

void ShopManager::ReadRemoteConfig() {
    const Config* config = Config::Instance();
    const UnlockRandomEconomy* economy = config->GetUnlockRandomEconomy();
    m_DefaultUnlockData = economy ? ToUnlockData(economy->Default) : ShopUnlockData{};
    // Emptied first so that a group missing from the new configuration falls back to the default
    // price and does not keep its earlier one.
    m_UnlockDataCollection.clear();
    if (economy) {
        const std::pair<ShopUnlockKey, const std::optional<UnlockRandomEconomyItem>*> groups[] = {
            {ShopUnlockKey::Food1, &economy->Food1},
            {ShopUnlockKey::Food2, &economy->Food2},
            {ShopUnlockKey::Food3, &economy->Food3},
            {ShopUnlockKey::Hand, &economy->Hand},
            {ShopUnlockKey::Shovel, &economy->Shovel}};
        // A group that is present replaces the default as a whole. If it gives a price but no
        // increase, the increase comes from ShopUnlockData and not from the economy's Default
        // entry.
        for (const auto& [key, entry] : groups)
            if (*entry) m_UnlockDataCollection[key] = ToUnlockData(*entry);
    }
    if (const auto multiplier = config->GetWatchAndRewardCoinMultiplier()) {
        // NaN fails the first comparison and infinity the second test, so both are refused along
        // with zero and negative values.
        if (*multiplier > 0.0f && std::isfinite(*multiplier))
            m_WatchAndRewardCoinMultiplier = *multiplier;
        else
            engine::Debug::LogError(
                engine::Format("ShopManager: a watch multiplier of {0} cannot divide a price; {1} stays",
                               *multiplier, m_WatchAndRewardCoinMultiplier));
    }
}

void ShopManager::Initialize() {
    m_ItemList.clear();
    m_ShopItems.clear();
    m_EquippedItems.clear();
    if (!ShopInventory) engine::Debug::LogWarning("ShopManager: no catalogue is set; the shop is empty");
    // Gives the loop an empty list to run over when there is no catalogue, without copying the
    // real one when there is.
    const std::vector<ShopItemPtr> none;
    for (const ShopItemPtr& item : ShopInventory ? ShopInventory->Items : none) {
        if (!item) continue;
        // Names are the keys of the map and of the registry, so the first entry keeps the name and
        // a repeated one enters neither the map nor the list.
        if (m_ShopItems.count(item->UniqueName)) {
            engine::Debug::LogError("ShopManager: the catalogue names \"" + item->UniqueName +
                                    "\" twice; the later entry is left out");
            continue;
        }
        const bool equipped = Registry::IsEquippedAccessory(item->UniqueName);
        const bool owned = Registry::IsOwnedAccessory(item->UniqueName);
        m_ShopItems.emplace(item->UniqueName, item);
        m_ItemList.push_back(item);
        // Taken the first time a starting item is seen. Its name is then stored as owned, so later
        // loads use the other branch and respect what the player has equipped since.
        if (item->InitiallyOwned && !owned) {
            Registry::AddToOwnedAccessories(item->UniqueName);
            Registry::AddToEquippedAccessories(item->UniqueName);
            EquipShopItem(item);
            item->IsOwned = true;
            item->IsEquipped = true;
        } else {
            item->IsOwned = owned;
            // If the registry names two equipped items for one slot, the later one in the
            // catalogue wins, and EquipShopItem removes the mark and the stored name of the
            // earlier one.
            if (equipped) EquipShopItem(item);
            item->IsEquipped = equipped;
        }
    }
    // One save after the loop covers the names added for starting items and those removed from
    // contested slots.
    Registry::Save();
    GuiManager* gui = GuiManager::Instance();
    // The panel is initialised last, once the item list, the ownership flags and the equipped
    // slots are complete.
    if (game::ShopPanel* panel = gui ? gui->ShopPanel.Get() : nullptr) panel->Initialize();
}

}  // namespace game
