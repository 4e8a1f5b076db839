#pragma once
// The remote tuning settings, typed. A singleton created on first use and kept for the process;
// the static reset destroys it (and its subscription to the remote-configuration service).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"
#include "game/config/ConfigModels.h"

namespace game {

class Config {
public:
    // The fallback of every text setting: "not delivered".
    static constexpr std::string_view InvalidString = "_Invalid_";

    // Never nullptr: the first call creates the singleton, which reads at once if the service is up.
    static Config* Instance();
    // Does nothing but make sure the singleton exists.
    static void Init();
    static void Reset();

    ~Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // True once a full read finished without error; stays true.
    bool RemoteConfigInited() const { return m_RemoteConfigInited; }
    // Raised after every full read, whether it succeeded or not.
    engine::Signal<> OnRemoteConfigInited;

    std::optional<float> GetWatchAndRewardCoinMultiplier() const { return m_WatchAndRewardCoinMultiplier; }
    std::optional<float> GetOfflineEarningAdditionalFactor() const {
        return m_OfflineEarningAdditionalFactor;
    }
    std::optional<int32_t> GetOfflineEarningReward() const { return m_OfflineEarningReward; }
    std::optional<bool> GetMenuUpgradesActive() const { return m_MenuUpgradesActive; }
    std::optional<bool> GetShowEndFoodUnlock() const { return m_ShowEndFoodUnlock; }
    std::optional<bool> GetSoundsActive() const { return m_SoundsActive; }
    std::optional<bool> GetShowChestPopup() const { return m_ShowChestPopup; }
    std::optional<int32_t> GetMaximumExtraDoughCount() const { return m_MaximumExtraDoughCount; }
    std::optional<int32_t> GetInitialMoney() const { return m_InitialMoney; }
    std::optional<float> GetGetButtonDelay() const { return m_GetButtonDelay; }
    std::optional<bool> GetUseOfAndroidShadows() const { return m_UseOfAndroidShadows; }
    std::optional<float> GetSideSpeed() const { return m_SideSpeed; }
    std::optional<float> GetForwardSpeed() const { return m_ForwardSpeed; }
    std::optional<bool> GetUseRestaurantArea() const { return m_UseRestaurantArea; }
    std::optional<int32_t> GetGiftBoxFrequency() const { return m_GiftBoxFrequency; }
    std::optional<int32_t> GetGiftBoxSkinInterval() const { return m_GiftBoxSkinInterval; }
    std::optional<int32_t> GetGiftBoxStart() const { return m_GiftBoxStart; }

    // Nullptr when none. A pointer stays valid until the next full read; copy what you keep.
    const LevelData* GetLevelData() const { return Get(m_LevelData); }
    const RestaurantData* GetRestaurantData() const { return Get(m_RestaurantData); }
    const MenuUpgradeData* GetMenuUpgradeData() const { return Get(m_MenuUpgradeData); }
    const UnlockRandomEconomy* GetUnlockRandomEconomy() const { return Get(m_UnlockRandom); }
    const std::vector<int32_t>* GetRateUsLevels() const { return Get(m_RatingUsLevels); }
    const std::vector<std::string>* GetChestItemSet() const { return Get(m_ChestItemSet); }

private:
    Config() = default;
    void Start();
    void ReadConfigValues();
    void ReadSettings();
    void RaiseInited();

    template <class T>
    static const T* Get(const std::optional<T>& value) {
        return value ? &*value : nullptr;
    }

    static std::unique_ptr<Config>& Slot();

    engine::Connection m_LoadedConnection;
    bool m_RemoteConfigInited = false;

    std::optional<LevelData> m_LevelData;
    std::optional<RestaurantData> m_RestaurantData;
    std::optional<MenuUpgradeData> m_MenuUpgradeData;
    std::optional<UnlockRandomEconomy> m_UnlockRandom;
    std::optional<std::vector<int32_t>> m_RatingUsLevels;
    std::optional<std::vector<std::string>> m_ChestItemSet;

    std::optional<float> m_WatchAndRewardCoinMultiplier;
    std::optional<float> m_OfflineEarningAdditionalFactor;
    std::optional<int32_t> m_OfflineEarningReward;
    std::optional<bool> m_MenuUpgradesActive;
    std::optional<bool> m_ShowEndFoodUnlock;
    std::optional<bool> m_SoundsActive;
    std::optional<bool> m_ShowChestPopup;
    std::optional<int32_t> m_MaximumExtraDoughCount;
    std::optional<int32_t> m_InitialMoney;
    std::optional<float> m_GetButtonDelay;
    std::optional<bool> m_UseOfAndroidShadows;
    std::optional<float> m_SideSpeed;
    std::optional<float> m_ForwardSpeed;
    std::optional<bool> m_UseRestaurantArea;
    std::optional<int32_t> m_GiftBoxFrequency;
    std::optional<int32_t> m_GiftBoxSkinInterval;
    std::optional<int32_t> m_GiftBoxStart;
};

}  // namespace game
