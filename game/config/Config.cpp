/*
 * Turns the values of the remote-configuration service into typed optional settings held by one
 * lazily created object. Creating it subscribes to the service's load event and reads at once if
 * the service is already loaded; each later load reads again into the same fields. A read fetches
 * texts, decodes them from JSON where needed and passes them to the grammars, then takes the plain
 * numbers and switches. Errors that escape a read are logged here, and listeners are notified
 * whether it succeeded or not.
 */
#include "game/config/Config.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/platform/Services.h"
#include "engine/text/Format.h"
#include "game/config/ConfigGrammars.h"

namespace game {
namespace {

const engine::StaticReset s_configReset{"game.Config", &Config::Reset};

// {0} is the caught error and {1} its nested cause, which stays empty when there is none.
constexpr std::string_view kGeneralError =
    "Config ReadConfigValues General with exception: {0} --- innerexception: {1}";

// Empty or "_Invalid_" counts as not delivered.
std::optional<std::string> ReadText(const engine::RemoteConfigService& service, std::string_view key) {
    std::string text = service.GetString(key, Config::InvalidString);
    if (text.empty() || text == Config::InvalidString) return std::nullopt;
    return text;
}

// A negative (or unreadable) number is not delivered and leaves the setting as it was.
void ReadFloat(const engine::RemoteConfigService& service, std::string_view key, float fallback,
               std::optional<float>& setting) {
    // The finite check matters for positive infinity, which would pass the test against zero.
    const float value = service.GetFloat(key, fallback);
    if (std::isfinite(value) && value >= 0.0f) setting = value;
}

void ReadInt(const engine::RemoteConfigService& service, std::string_view key, int fallback,
             std::optional<int32_t>& setting) {
    const int value = service.GetInt(key, fallback);
    if (value >= 0) setting = value;
}

// Switches arrive as integers: 0 false, positive true.
void ReadBool(const engine::RemoteConfigService& service, std::string_view key, int fallback,
              std::optional<bool>& setting) {
    const int value = service.GetInt(key, fallback);
    if (value >= 0) setting = value > 0;
}

// The decoding error is kept as the inner error, so the log shows both what and why.
template <class T>
T Decode(std::string_view key, const std::string& text, std::string_view record) {
    try {
        return nlohmann::json::parse(text).get<T>();
    } catch (...) {
        // throw_with_nested captures the exception being handled, so it has to run inside this
        // catch block.
        std::throw_with_nested(
            std::runtime_error(engine::Format("the setting {0} does not decode as {1}", key, record)));
    }
}

// Looks one level down: rethrow_if_nested throws the stored cause if there is one and otherwise
// simply returns, which leads to the empty text at the end.
std::string InnerMessage(const std::exception& error) {
    try {
        std::rethrow_if_nested(error);
    } catch (const std::exception& inner) {
        return inner.what();
    } catch (...) {
        return "unknown error";
    }
    return {};
}

}  // namespace

// A function-local static is built on first use, so the slot does not depend on the initialization
// order of other static objects.
std::unique_ptr<Config>& Config::Slot() {
    static std::unique_ptr<Config> instance;
    return instance;
}

Config* Config::Instance() {
    std::unique_ptr<Config>& slot = Slot();
    if (!slot) {
        // Published before the first read, so a listener reaching for the instance finds it.
        slot.reset(new Config());
        slot->Start();
    }
    return slot.get();
}

void Config::Init() {
    Instance();
}

// Destroys the settings together with the listeners of OnRemoteConfigInited, and pointers obtained
// earlier dangle. The next Instance call starts again with no settings.
void Config::Reset() {
    Slot().reset();
}

Config::~Config() = default;

void Config::Start() {
    engine::RemoteConfigService& service = engine::Services::RemoteConfig();
    // The callback captures this, so the connection is kept as a member and ends with the object.
    // Subscribing comes before the IsLoaded check so that no load falls between the two.
    m_LoadedConnection = service.OnLoaded([this] { ReadConfigValues(); });
    if (service.IsLoaded()) ReadConfigValues();
}

void Config::ReadConfigValues() {
    try {
        ReadSettings();
        // Reached only if ReadSettings returned normally. A failed read leaves the flag alone, so
        // true from an earlier read remains.
        m_RemoteConfigInited = true;
    } catch (const std::exception& error) {
        engine::Debug::LogError(engine::Format(kGeneralError, error.what(), InnerMessage(error)));
    } catch (...) {
        engine::Debug::LogError(engine::Format(kGeneralError, "unknown error", ""));
    }
    RaiseInited();
}

// Fields are written one by one, and a decoding error ends the read at that point. If
// newUnlockRandom does not decode, the level, restaurant and menu data are already new, while
// everything below keeps its former value.
void Config::ReadSettings() {
    const engine::RemoteConfigService& service = engine::Services::RemoteConfig();

    if (const auto text = ReadText(service, "levelConfig")) {
        const auto model = Decode<LevelConfigModel>("levelConfig", *text, "LevelConfigModel");
        LevelData data;
        data.LevelOrder = ParseLevelOrder(model.LevelOrder);
        data.LevelSet = model.LevelSet.value_or(std::string());
        data.FoodStarts = ParseFoodStarts(model.FoodStarts);
        data.LoopLevelStart = model.LoopStartLevel;
        // The whole record is replaced even when a grammar rejected its text; LevelOrder or
        // FoodStarts is then none inside the new data.
        m_LevelData = std::move(data);
    }
    if (const auto text = ReadText(service, "restaurantConfig")) {
        const auto model = Decode<RestaurantConfigModel>("restaurantConfig", *text, "RestaurantConfigModel");
        // Unlike the level data, rejected prices leave the previous RestaurantData in place.
        if (auto prices = ParseRestaurantPrices(model.Prices)) m_RestaurantData = std::move(*prices);
    }
    if (const auto text = ReadText(service, "menuUpgradeConfig")) {
        const auto model =
            Decode<MenuUpgradeConfigModel>("menuUpgradeConfig", *text, "MenuUpgradeConfigModel");
        if (auto data = ParseMenuUpgrade(model)) m_MenuUpgradeData = *data;
    }
    if (const auto text = ReadText(service, "newUnlockRandom"))
        m_UnlockRandom = Decode<UnlockRandomEconomy>("newUnlockRandom", *text, "UnlockRandomEconomy");

    // The sign of the fallback decides what it does when returned: -1 is dropped by the helpers
    // and the setting stays as it was, while 38 for sideSpeed is stored like a delivered value.
    ReadFloat(service, "watchAndRewardCoinMultiplier", -1.0f, m_WatchAndRewardCoinMultiplier);
    ReadFloat(service, "offlineEarningAdditionalFactor", 1.0f, m_OfflineEarningAdditionalFactor);
    ReadInt(service, "offlineEarningReward", 8, m_OfflineEarningReward);
    ReadBool(service, "menuUpgradesActive", -1, m_MenuUpgradesActive);
    ReadBool(service, "showEndFoodUnlock", -1, m_ShowEndFoodUnlock);
    ReadBool(service, "soundsActive", -1, m_SoundsActive);
    ReadBool(service, "showChestPopup", -1, m_ShowChestPopup);
    ReadInt(service, "maximumExtraDoughCount", 15, m_MaximumExtraDoughCount);
    ReadInt(service, "initialMoney", 0, m_InitialMoney);
    ReadFloat(service, "getButtonDelay", 1.5f, m_GetButtonDelay);
    // With fallback 0 this switch becomes false, whereas the ones using -1 stay unchanged.
    ReadBool(service, "useShadowsOnAndroid", 0, m_UseOfAndroidShadows);
    ReadFloat(service, "sideSpeed", 38.0f, m_SideSpeed);
    ReadFloat(service, "forwardSpeed", 2.1f, m_ForwardSpeed);
    ReadBool(service, "restaurantAreaActive", -1, m_UseRestaurantArea);
    ReadInt(service, "giftBoxFrequency", -1, m_GiftBoxFrequency);
    ReadInt(service, "giftBoxSkinInterval", -1, m_GiftBoxSkinInterval);
    ReadInt(service, "giftBoxStart", -1, m_GiftBoxStart);

    // The parser's result is assigned directly, so a rejected list, or "-1" for the chest items,
    // clears the earlier value instead of keeping it.
    if (const auto text = ReadText(service, "rateUsLevels")) m_RatingUsLevels = ParseRateUsLevels(*text);
    if (const auto text = ReadText(service, "chestItemSet")) m_ChestItemSet = ParseChestItemSet(*text);
}

// A listener that throws must not escape into the service's delivery; it is reported like any
// other error of the read, and the listeners after it miss this notification.
void Config::RaiseInited() {
    try {
        OnRemoteConfigInited.Raise();
    } catch (const std::exception& error) {
        engine::Debug::LogError(engine::Format(kGeneralError, error.what(), InnerMessage(error)));
    } catch (...) {
        engine::Debug::LogError(engine::Format(kGeneralError, "unknown error", ""));
    }
}

}  // namespace game
