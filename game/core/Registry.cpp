/*
 * Keeps the player's progress, choices and accessory lists in the platform's preference store.
 * Plain values go straight to the store through typed helpers, each getter supplying its own
 * fallback for a key not yet written. The two accessory lists differ: they are read once into
 * g_Lists, changed only in memory and joined back into strings by Save, so a change to them is
 * lost unless Save follows. Access to the store goes through Store or EnsureLoaded, which read the
 * lists first.
 */
#include "game/core/Registry.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/platform/Services.h"

namespace game {
namespace {

constexpr std::string_view kCurrentLevelKey = "CurrentLevelKey";
constexpr std::string_view kExtendedLevelLastIndexKey = "ExtendedLevelLastIndexKey";
constexpr std::string_view kCoinCountKey = "CoinCountKey";
constexpr std::string_view kSpeedKey = "SpeedKey";
constexpr std::string_view kBestScoreKey = "BestScoreKey";
constexpr std::string_view kEarnedInitialMoneyKey = "EarnedInitialMoneyKey";
constexpr std::string_view kExtraDoughCountKey = "ExtraDoughCountKey";
constexpr std::string_view kExtraDoughLevelKey = "ExtraDoughLevelKey";
constexpr std::string_view kOfflineEarningLevelKey = "OfflineEarningLevelKey";
constexpr std::string_view kLastOpenedCustomerIndexKey = "LastOpenedCustomerIndexKey";
constexpr std::string_view kLockedCustomerIdKey = "LockedCustomerIdKey";
constexpr std::string_view kCustomerKey = "CustomerKey";
constexpr std::string_view kCustomerRewardedKey = "CustomerRewardedKey";
constexpr std::string_view kRateusGivenKey = "RateusGivenKey";
constexpr std::string_view kVibrationPrefKey = "VibrationPrefKey";
constexpr std::string_view kSoundPrefKey = "SoundPrefKey";
constexpr std::string_view kBurntCanEndKey = "BurntCanEndKey";
constexpr std::string_view kCameraKey = "CameraKey";
constexpr std::string_view kPauseDateKey = "PauseDateKey";
constexpr std::string_view kOwnedAccessoriesKey = "OwnedAccessoriesKey";
constexpr std::string_view kEquippedAccessoriesKey = "EquippedAccessoriesKey";

// Ends each id in a stored list, which is why IsStorableId refuses ids containing it: "a;b" would
// come back as two ids.
constexpr char kListSeparator = ';';

struct Lists {
    bool loaded = false;
    std::vector<std::string> owned;
    std::vector<std::string> equipped;
};

Lists g_Lists;

const engine::StaticReset s_registryReset{"game.Registry", &Registry::Reset};

// Appends the non-empty pieces and keeps duplicates: ";a;;b" adds a and b, an empty text adds
// nothing.
void AppendPieces(std::string_view text, std::vector<std::string>& into) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(kListSeparator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) into.emplace_back(text.substr(start, end - start));
        // Steps past the separator. After the last piece end is text.size(), so start becomes size
        // + 1 and the loop ends.
        start = end + 1;
    }
}

// Writes a separator after every id, the last one too, so {a, b} becomes "a;b;"; AppendPieces
// skips the empty tail when reading it back.
std::string JoinList(const std::vector<std::string>& list) {
    std::string text;
    for (const auto& id : list) {
        text += id;
        text += kListSeparator;
    }
    return text;
}

// First use of any member reads the lists, before that member does its work.
Lists& EnsureLoaded() {
    if (!g_Lists.loaded) {
        g_Lists.loaded = true;
        auto& store = engine::Services::Preferences();
        AppendPieces(store.GetString(kOwnedAccessoriesKey, ""), g_Lists.owned);
        AppendPieces(store.GetString(kEquippedAccessoriesKey, ""), g_Lists.equipped);
    }
    return g_Lists;
}

// Loads the lists before handing out the store, so they reflect what was stored before this
// caller's own write.
engine::PreferenceStore& Store() {
    EnsureLoaded();
    return engine::Services::Preferences();
}

int32_t GetInt(std::string_view key, int32_t fallback) {
    return Store().GetInt(key, fallback);
}
void SetInt(std::string_view key, int32_t value) {
    Store().SetInt(key, value);
}
bool GetBool(std::string_view key, bool fallback) {
    // Booleans are stored as integers: a value above 0 reads as true, 0 or a negative one as
    // false.
    return Store().GetInt(key, fallback ? 1 : 0) > 0;
}
void SetBool(std::string_view key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}
std::string GetText(std::string_view key) {
    return Store().GetString(key, "");
}
void SetText(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

// An empty id is refused as well, since AppendPieces would drop it on the next load. The operation
// name only goes into the log.
bool IsStorableId(std::string_view id, const char* operation) {
    if (!id.empty() && id.find(kListSeparator) == std::string_view::npos) return true;
    engine::Debug::LogError(std::string("Registry: ") + operation + " refused the identifier '" +
                            std::string(id) + "' (empty or containing ';'); the list is unchanged");
    return false;
}

bool Contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void AddUnique(std::vector<std::string>& list, std::string_view id) {
    if (!Contains(list, id)) list.emplace_back(id);
}

// Reads exactly `count` decimal digits at `pos`.
bool ReadDigits(std::string_view text, size_t pos, size_t count, int& out) {
    // The caller guarantees that pos + count stays within text; ParsePauseDate does so by its
    // length check. With four digits at most, value cannot overflow.
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // Written only after all digits passed, so a failure leaves out untouched.
    out = value;
    return true;
}

}  // namespace

int32_t Registry::CurrentLevelNo() {
    return GetInt(kCurrentLevelKey, 1);
}
void Registry::SetCurrentLevelNo(int32_t value) {
    SetInt(kCurrentLevelKey, value);
}
int32_t Registry::ExtendedLevelLastIndex() {
    return GetInt(kExtendedLevelLastIndexKey, 0);
}
void Registry::SetExtendedLevelLastIndex(int32_t value) {
    SetInt(kExtendedLevelLastIndexKey, value);
}
int32_t Registry::CoinCount() {
    return GetInt(kCoinCountKey, 0);
}
void Registry::SetCoinCount(int32_t value) {
    SetInt(kCoinCountKey, value);
}
int32_t Registry::Speed() {
    return GetInt(kSpeedKey, 38);
}
void Registry::SetSpeed(int32_t value) {
    SetInt(kSpeedKey, value);
}
int32_t Registry::BestScore() {
    return GetInt(kBestScoreKey, 0);
}
void Registry::SetBestScore(int32_t value) {
    SetInt(kBestScoreKey, value);
}
bool Registry::EarnedInitialMoney() {
    return GetBool(kEarnedInitialMoneyKey, false);
}
void Registry::SetEarnedInitialMoney(bool value) {
    SetBool(kEarnedInitialMoneyKey, value);
}
int32_t Registry::ExtraDoughCount() {
    return GetInt(kExtraDoughCountKey, 0);
}
void Registry::SetExtraDoughCount(int32_t value) {
    SetInt(kExtraDoughCountKey, value);
}
int32_t Registry::ExtraDoughLevel() {
    return GetInt(kExtraDoughLevelKey, 0);
}
void Registry::SetExtraDoughLevel(int32_t value) {
    SetInt(kExtraDoughLevelKey, value);
}
int32_t Registry::OfflineEarningLevel() {
    return GetInt(kOfflineEarningLevelKey, 0);
}
void Registry::SetOfflineEarningLevel(int32_t value) {
    SetInt(kOfflineEarningLevelKey, value);
}
int32_t Registry::LastOpenedCustomerIndex() {
    // -1 stands for nothing stored, which keeps that case apart from index 0.
    return GetInt(kLastOpenedCustomerIndexKey, -1);
}
void Registry::SetLastOpenedCustomerIndex(int32_t value) {
    SetInt(kLastOpenedCustomerIndexKey, value);
}
std::string Registry::LockedCustomerId() {
    return GetText(kLockedCustomerIdKey);
}
void Registry::SetLockedCustomerId(std::string_view value) {
    SetText(kLockedCustomerIdKey, value);
}
std::string Registry::CustomerData() {
    return GetText(kCustomerKey);
}
void Registry::SetCustomerData(std::string_view value) {
    SetText(kCustomerKey, value);
}
std::string Registry::CustomerRewardeds() {
    return GetText(kCustomerRewardedKey);
}
void Registry::SetCustomerRewardeds(std::string_view value) {
    SetText(kCustomerRewardedKey, value);
}
bool Registry::RateusGiven() {
    return GetBool(kRateusGivenKey, false);
}
void Registry::SetRateusGiven(bool value) {
    SetBool(kRateusGivenKey, value);
}
bool Registry::VibrationEnabled() {
    return GetBool(kVibrationPrefKey, false);
}
void Registry::SetVibrationEnabled(bool value) {
    SetBool(kVibrationPrefKey, value);
}

std::optional<bool> Registry::SoundEnabled() {
    // SetSoundEnabled writes only 0 or 1, so the fallback -1 tells "no choice stored" apart from
    // "off"; callers then get nullopt and decide for themselves.
    const int32_t stored = GetInt(kSoundPrefKey, -1);
    if (stored < 0) return std::nullopt;
    return stored > 0;
}
void Registry::SetSoundEnabled(bool value) {
    SetBool(kSoundPrefKey, value);
}
void Registry::SetSoundEnabled(std::optional<bool> value) {
    if (!value) {
        engine::Debug::LogError("Registry: SoundEnabled was given no value; the stored choice stays");
        return;
    }
    SetSoundEnabled(*value);
}

bool Registry::BurntCanEnd() {
    return GetBool(kBurntCanEndKey, false);
}
void Registry::SetBurntCanEnd(bool value) {
    SetBool(kBurntCanEndKey, value);
}
bool Registry::CameraZoomed() {
    // Unlike the other flags here, this one reads as true until something is stored.
    return GetBool(kCameraKey, true);
}
void Registry::SetCameraZoomed(bool value) {
    SetBool(kCameraKey, value);
}

engine::LocalDateTime Registry::PauseDate() {
    // An empty, malformed or impossible stored text falls back to the current time, so a caller
    // measuring the time since the pause gets about zero.
    if (auto parsed = ParsePauseDate(GetText(kPauseDateKey))) return *parsed;
    return engine::WallClock::Now();
}

void Registry::SetPauseDate(const engine::LocalDateTime& value) {
    if (!engine::IsValid(value)) {
        engine::Debug::LogError(
            "Registry: PauseDate was given an invalid date and time; the stored one stays");
        // Keeps the rule that the first use reads the lists, which SetText would otherwise do
        // through Store.
        EnsureLoaded();
        return;
    }
    SetText(kPauseDateKey, FormatPauseDate(value));
}

void Registry::AddToOwnedAccessories(std::string_view accessory) {
    Lists& lists = EnsureLoaded();
    // The lists are loaded even when the id is refused. An accepted id changes the list in memory
    // and reaches the store with Save.
    if (IsStorableId(accessory, "AddToOwnedAccessories")) AddUnique(lists.owned, accessory);
}

bool Registry::IsOwnedAccessory(std::string_view accessory) {
    return Contains(EnsureLoaded().owned, accessory);
}

void Registry::AddToEquippedAccessories(std::string_view accessory) {
    Lists& lists = EnsureLoaded();
    if (IsStorableId(accessory, "AddToEquippedAccessories")) AddUnique(lists.equipped, accessory);
}

void Registry::RemoveFromEquippedAccessories(std::string_view accessory) {
    // Removes every copy, including duplicates that came from the stored text; an id not in the
    // list changes nothing.
    std::erase(EnsureLoaded().equipped, accessory);
}

bool Registry::IsEquippedAccessory(std::string_view accessory) {
    return Contains(EnsureLoaded().equipped, accessory);
}

const std::vector<std::string>& Registry::OwnedAccessories() {
    // Refers to the live list: later adds and Reset show through it and can invalidate iterators
    // held by the caller.
    return EnsureLoaded().owned;
}

const std::vector<std::string>& Registry::EquippedAccessories() {
    return EnsureLoaded().equipped;
}

bool Registry::Save() {
    // Loading first matters: without it, a Save before any other use would overwrite the stored
    // lists with empty ones.
    Lists& lists = EnsureLoaded();
    auto& store = engine::Services::Preferences();
    store.SetString(kOwnedAccessoriesKey, JoinList(lists.owned));
    store.SetString(kEquippedAccessoriesKey, JoinList(lists.equipped));
    return store.Save();
}

std::string Registry::FormatPauseDate(const engine::LocalDateTime& v) {
    char text[64];
    // Zero padding gives the fixed widths ParsePauseDate insists on, so month 3 is written as 03.
    // The month comes before the day.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", v.month, v.day, v.year, v.hour,
                  v.minute, v.second);
    return text;
}

std::optional<engine::LocalDateTime> Registry::ParsePauseDate(std::string_view text) {
    // "MM/dd/yyyy HH:mm:ss": fixed widths, fixed separators.
    static constexpr std::string_view kShape = "00/00/0000 00:00:00";
    // The length check comes first, since the loop and ReadDigits index text without further
    // bounds checks.
    if (text.size() != kShape.size()) return std::nullopt;
    // Compares only the separators; a 0 in the shape marks a digit place, which ReadDigits tests
    // next.
    for (size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] != '0' && text[i] != kShape[i]) return std::nullopt;
    engine::LocalDateTime v;
    if (!ReadDigits(text, 0, 2, v.month) || !ReadDigits(text, 3, 2, v.day) ||
        !ReadDigits(text, 6, 4, v.year) || !ReadDigits(text, 11, 2, v.hour) ||
        !ReadDigits(text, 14, 2, v.minute) || !ReadDigits(text, 17, 2, v.second))
        return std::nullopt;
    // Digits alone can form an impossible date, such as one in month 13, so the whole value is
    // checked once more.
    if (!engine::IsValid(v)) return std::nullopt;
    return v;
}

void Registry::Reset() {
    // Drops the lists without saving and clears loaded, so the next use reads them from the store
    // again.
    g_Lists = Lists{};
}

}  // namespace game
