#pragma once
// The game's whole persistent state, a static facade over the platform preference store. Only the
// owned and equipped lists live here, in memory, from first use until the static reset; they reach
// the store at Save(). Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/WallClock.h"

namespace game {

class Registry {
public:
    // Setters write into the store at once and do not flush it; getters give the default for a
    // missing key or a value stored as the other kind.
    static int32_t CurrentLevelNo();  // 1-based, default 1
    static void SetCurrentLevelNo(int32_t value);
    static int32_t ExtendedLevelLastIndex();  // 0-based catalogue index; 0 also means none
    static void SetExtendedLevelLastIndex(int32_t value);
    static int32_t CoinCount();
    static void SetCoinCount(int32_t value);
    static int32_t Speed();  // default 38
    static void SetSpeed(int32_t value);
    static int32_t BestScore();
    static void SetBestScore(int32_t value);
    static bool EarnedInitialMoney();
    static void SetEarnedInitialMoney(bool value);
    static int32_t ExtraDoughCount();
    static void SetExtraDoughCount(int32_t value);
    static int32_t ExtraDoughLevel();
    static void SetExtraDoughLevel(int32_t value);
    static int32_t OfflineEarningLevel();
    static void SetOfflineEarningLevel(int32_t value);
    static int32_t LastOpenedCustomerIndex();  // default -1
    static void SetLastOpenedCustomerIndex(int32_t value);
    static std::string LockedCustomerId();
    static void SetLockedCustomerId(std::string_view value);
    static std::string CustomerData();  // customer-record text of the upgrade levels
    static void SetCustomerData(std::string_view value);
    static std::string CustomerRewardeds();  // customer-record text of the rewarded-video counts
    static void SetCustomerRewardeds(std::string_view value);
    static bool RateusGiven();
    static void SetRateusGiven(bool value);
    static bool VibrationEnabled();
    static void SetVibrationEnabled(bool value);
    // No value: the player never chose (missing or negative stored number).
    static std::optional<bool> SoundEnabled();
    static void SetSoundEnabled(bool value);
    // Only a definite choice is stored: an empty one is refused with a log line.
    static void SetSoundEnabled(std::optional<bool> value);
    static bool BurntCanEnd();
    static void SetBurntCanEnd(bool value);
    static bool CameraZoomed();  // default true
    static void SetCameraZoomed(bool value);
    // The wall clock's now when nothing (or nothing readable) is stored, so no time passed offline.
    static engine::LocalDateTime PauseDate();
    // An invalid date and time is refused with a log line; the stored one stays.
    static void SetPauseDate(const engine::LocalDateTime& value);

    // Identifiers are non-empty and free of ';'; others are refused with a log line. The list
    // operations change memory only; Save() writes them.
    static void AddToOwnedAccessories(std::string_view accessory);
    static bool IsOwnedAccessory(std::string_view accessory);
    static void AddToEquippedAccessories(std::string_view accessory);
    // Removes every occurrence.
    static void RemoveFromEquippedAccessories(std::string_view accessory);
    static bool IsEquippedAccessory(std::string_view accessory);
    // In order of adding; the reference is invalidated by the next list change.
    static const std::vector<std::string>& OwnedAccessories();
    static const std::vector<std::string>& EquippedAccessories();

    // Writes both lists and flushes the store; false (logged by the store) when it is not durable.
    static bool Save();

    // The text form of a pause date: "MM/dd/yyyy HH:mm:ss", e.g. "12/31/2023 23:59:59".
    static std::string FormatPauseDate(const engine::LocalDateTime& value);
    // Exactly that form with every field in range; anything else gives no value.
    static std::optional<engine::LocalDateTime> ParsePauseDate(std::string_view text);

    // Drops the in-memory lists; the next use of the registry reads them from the store again.
    static void Reset();
};

}  // namespace game
