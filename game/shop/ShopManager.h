#pragma once
// The shop's catalogue keeper and preview stand. One scene component; it is the Instance from its
// creation until it is destroyed. It shares the catalogue's items and the food settings with the
// scene and owns only the model on the preview stand.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/render/Renderer.h"
#include "game/shop/PlatformCategoryStyle.h"
#include "game/shop/ShopInventory.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopItemTier.h"
#include "game/shop/ShopUnlockData.h"

namespace game {

class PizzaSettings;
class HotDogSettings;
class DonutSettings;

class ShopManager : public engine::Component {
public:
    static constexpr int kShopPlatformLayer = 9;
    static constexpr float kTurnSpeed = 40.0f;  // degrees per second
    static constexpr float kHandPreviewStart = 0.2f;

    // The live manager, or nullptr when there is none.
    static ShopManager* Instance();

    // Set in the scene.
    std::shared_ptr<game::ShopInventory> ShopInventory;
    std::shared_ptr<game::PizzaSettings> PizzaSettings;
    std::shared_ptr<game::HotDogSettings> HotdogSettings;
    std::shared_ptr<game::DonutSettings> DonutSettings;
    std::vector<PlatformCategoryStyle> PlatformCategoryStyles;
    engine::Ref<engine::Renderer> Stand;
    engine::Ref<engine::Renderer> BGPlane;
    engine::Ref<engine::Renderer> PatternPlane;
    engine::Ref<engine::GameObject> RotatorParent;

    // Raised whenever an item is previewed.
    engine::Signal<ShopItemPtr> PreviewItemChanged;
    // The player is dragging the preview: the turntable stops turning by itself.
    bool MouseDownOnDummyArea = false;

    // The shop screen is open; the runner does not move meanwhile. A change switches between the
    // shop's camera and the runner's.
    bool IsShopOpen() const { return m_IsShopOpen; }
    void SetIsShopOpen(bool open);

    // Catalogue items in catalogue order, as loaded by Initialize.
    const std::vector<ShopItemPtr>& Items() const { return m_ItemList; }
    // None for names not in the catalogue.
    ShopItemPtr GetShopItem(std::string_view uniqueName) const;
    bool IsOwned(std::string_view uniqueName) const;
    bool IsEquipped(std::string_view uniqueName) const;
    ShopItemPtr GetEquippedItem(ShopItemCategory category, int32_t tier) const;
    // True for an empty catalogue.
    bool IsAllOwned() const;
    // Owned items of the slot, less the slot's starting item: -1 when none is owned.
    int32_t GetOwnedItemCount(ShopItemCategory category, int32_t tier) const;

    // Catalogue names only; others change nothing. Both save the registry.
    void SetOwnedItem(std::string_view uniqueName);
    void SetEquippedItem(std::string_view uniqueName);
    // Puts the item into its slot (the slot's previous item loses its equipped mark in memory and
    // in the registry), applies it to the food settings or the runner and raises ItemEquippedEvent.
    // It neither marks the item equipped nor stores its name.
    void EquipShopItem(const ShopItemPtr& item);

    // Raises PreviewItemChanged, then shows the item's model on its slot's stand, if the slot has one.
    void PreviewItem(const ShopItemPtr& item);

    static ShopUnlockKey GetUnlockKey(ShopItemCategory category, int32_t tier);
    int32_t GetUnlockRandomPrice(ShopItemCategory category, int32_t tier) const;
    int32_t GetWatchAndRewardCoinPrice(ShopItemCategory category, int32_t tier) const;
    // `price` divided by the watch multiplier, truncated towards zero.
    int32_t DivideByWatchMultiplier(int32_t price) const;
    float WatchAndRewardCoinMultiplier() const { return m_WatchAndRewardCoinMultiplier; }
    const ShopUnlockData& DefaultUnlockData() const { return m_DefaultUnlockData; }
    const std::map<ShopUnlockKey, ShopUnlockData>& UnlockDataCollection() const {
        return m_UnlockDataCollection;
    }

    // The item a chest grants, now owned and the game manager's last gift; none when all are owned.
    ShopItemPtr GetGiftBoxItem();

    void ReadRemoteConfig();
    // Loads ownership and equipment from the registry, saves it and initialises the shop screen.
    void Initialize();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool m_IsShopOpen = false;

private:
    void ApplyToFood(const ShopItem& item);
    void ApplyToRunner(const ShopItem& item);
    const PlatformCategoryStyle* FindStyle(const ShopItem& item) const;
    void ShowOnStand(const ShopItem& item, const PlatformCategoryStyle& style);

    engine::Ref<engine::GameObject> m_CurrentPreviewObj;
    std::vector<ShopItemPtr> m_ItemList;
    std::unordered_map<std::string, ShopItemPtr> m_ShopItems;
    std::unordered_map<ShopItemTier, ShopItemPtr> m_EquippedItems;
    ShopUnlockData m_DefaultUnlockData;
    std::map<ShopUnlockKey, ShopUnlockData> m_UnlockDataCollection;
    float m_WatchAndRewardCoinMultiplier = 2.0f;
    engine::Connection m_ConfigConnection;
    // The stand's turn over one frame, worked out again only when the frame length's bits change.
    uint32_t m_TurnDeltaBits = 0;  // the bits of 0.0f, whose turn is none
    glm::quat m_Turn{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
