#pragma once
// Plain records of the remote settings: the JSON models as delivered and the typed data built from
// them. Values, copied freely; Config owns the current ones.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/text/Parse.h"

namespace game {

struct LevelConfigModel {
    std::optional<std::string> LevelOrder;
    std::optional<std::string> LevelSet;
    std::optional<std::string> FoodStarts;
    int32_t LoopStartLevel = 0;

    bool operator==(const LevelConfigModel&) const = default;
};

struct LevelData {
    // None when the order text was rejected: the catalogue then keeps the natural order.
    std::optional<std::vector<int32_t>> LevelOrder;
    std::string LevelSet;
    // None only when the text was rejected; an empty or missing text gives an empty map.
    std::optional<std::map<std::string, int32_t>> FoodStarts;
    int32_t LoopLevelStart = 0;

    bool operator==(const LevelData&) const = default;
};

struct RestaurantConfigModel {
    std::optional<std::string> Prices;

    bool operator==(const RestaurantConfigModel&) const = default;
};

// Parallel lists: element i belongs to customer i of the end area.
struct RestaurantData {
    std::vector<int32_t> UnlockPrices;
    std::vector<float> RewardMultipliers;
    std::vector<int32_t> RewardedCounts;

    bool operator==(const RestaurantData&) const = default;
};

struct MenuUpgradeConfigModel {
    std::optional<std::string> DoughPrice;
    std::optional<std::string> DoughPriceAddition;
    std::optional<std::string> OfflineEarningPrice;
    std::optional<std::string> OfflineEarningPriceAddition;

    // The record's default text form, which the upgrade parser's messages quote.
    static std::string ToString() { return "MenuUpgradeConfigModel"; }
    bool operator==(const MenuUpgradeConfigModel&) const = default;
};

struct MenuUpgradeData {
    int32_t ExtraDoughInitialPrice = 0;
    int32_t ExtraDoughAdditionalPrice = 0;
    int32_t OfflineEarningInitialPrice = 0;
    int32_t OfflineEarningAdditionalPrice = 0;

    bool operator==(const MenuUpgradeData&) const = default;
};

// Missing values are the shop's to default (600 and 50).
struct UnlockRandomEconomyItem {
    std::optional<int32_t> Price;
    std::optional<int32_t> PriceIncrease;

    bool operator==(const UnlockRandomEconomyItem&) const = default;
};

struct UnlockRandomEconomy {
    std::optional<UnlockRandomEconomyItem> Default;
    std::optional<UnlockRandomEconomyItem> Food1;
    std::optional<UnlockRandomEconomyItem> Food2;
    std::optional<UnlockRandomEconomyItem> Food3;
    std::optional<UnlockRandomEconomyItem> Hand;
    std::optional<UnlockRandomEconomyItem> Shovel;

    bool operator==(const UnlockRandomEconomy&) const = default;
};

// JSON mapping by member name. A missing or null member is absent (0 for LoopStartLevel); unknown
// members are ignored. Texts also take a JSON number (as its JSON text), integers also take a text
// holding a decimal integer, as lenient readers of such settings do. Anything else is
// refused with a std::invalid_argument naming the record and member.
namespace config_json {

inline const char* KindName(const nlohmann::json& value) {
    return value.type_name();
}

inline void RequireObject(const nlohmann::json& json, const char* record) {
    if (!json.is_object())
        throw std::invalid_argument(std::string(record) + ": expected a JSON object, got " + KindName(json));
}

// Nullptr when the member is missing or null.
inline const nlohmann::json* Member(const nlohmann::json& json, const char* name) {
    auto it = json.find(name);
    if (it == json.end() || it->is_null()) return nullptr;
    return &*it;
}

[[noreturn]] inline void Refuse(const char* record, const char* name, const char* expected,
                                const nlohmann::json& value) {
    throw std::invalid_argument(std::string(record) + "." + name + ": expected " + expected + ", got " +
                                KindName(value));
}

inline void ReadText(const nlohmann::json& json, const char* record, const char* name,
                     std::optional<std::string>& out) {
    const nlohmann::json* value = Member(json, name);
    if (!value) {
        out.reset();
    } else if (value->is_string()) {
        out = value->get<std::string>();
    } else if (value->is_number()) {
        out = value->dump();
    } else {
        Refuse(record, name, "a text", *value);
    }
}

inline std::optional<int32_t> ReadInt(const nlohmann::json& json, const char* record, const char* name) {
    const nlohmann::json* value = Member(json, name);
    if (!value) return std::nullopt;
    if (value->is_number_integer()) {
        // Large positive numbers are stored unsigned by the reader.
        if (value->is_number_unsigned()) {
            const auto n = value->get<uint64_t>();
            if (n <= uint64_t(INT32_MAX)) return int32_t(n);
        } else {
            const auto n = value->get<int64_t>();
            if (n >= INT32_MIN && n <= INT32_MAX) return int32_t(n);
        }
        Refuse(record, name, "a 32-bit integer", *value);
    }
    if (value->is_string()) {
        if (auto n = engine::ParseInt(value->get_ref<const std::string&>())) return int32_t(*n);
    }
    Refuse(record, name, "a 32-bit integer", *value);
}

}  // namespace config_json

inline void from_json(const nlohmann::json& json, LevelConfigModel& model) {
    constexpr const char* record = "LevelConfigModel";
    config_json::RequireObject(json, record);
    config_json::ReadText(json, record, "LevelOrder", model.LevelOrder);
    config_json::ReadText(json, record, "LevelSet", model.LevelSet);
    config_json::ReadText(json, record, "FoodStarts", model.FoodStarts);
    model.LoopStartLevel = config_json::ReadInt(json, record, "LoopStartLevel").value_or(0);
}

inline void from_json(const nlohmann::json& json, RestaurantConfigModel& model) {
    constexpr const char* record = "RestaurantConfigModel";
    config_json::RequireObject(json, record);
    config_json::ReadText(json, record, "Prices", model.Prices);
}

inline void from_json(const nlohmann::json& json, MenuUpgradeConfigModel& model) {
    constexpr const char* record = "MenuUpgradeConfigModel";
    config_json::RequireObject(json, record);
    config_json::ReadText(json, record, "DoughPrice", model.DoughPrice);
    config_json::ReadText(json, record, "DoughPriceAddition", model.DoughPriceAddition);
    config_json::ReadText(json, record, "OfflineEarningPrice", model.OfflineEarningPrice);
    config_json::ReadText(json, record, "OfflineEarningPriceAddition", model.OfflineEarningPriceAddition);
}

inline void from_json(const nlohmann::json& json, UnlockRandomEconomyItem& item) {
    constexpr const char* record = "UnlockRandomEconomyItem";
    config_json::RequireObject(json, record);
    item.Price = config_json::ReadInt(json, record, "Price");
    item.PriceIncrease = config_json::ReadInt(json, record, "PriceIncrease");
}

namespace config_json {

inline void ReadItem(const nlohmann::json& json, const char* name,
                     std::optional<UnlockRandomEconomyItem>& out) {
    const nlohmann::json* value = Member(json, name);
    if (!value) {
        out.reset();
        return;
    }
    if (!value->is_object()) Refuse("UnlockRandomEconomy", name, "a JSON object", *value);
    out = value->get<UnlockRandomEconomyItem>();
}

}  // namespace config_json

inline void from_json(const nlohmann::json& json, UnlockRandomEconomy& economy) {
    config_json::RequireObject(json, "UnlockRandomEconomy");
    config_json::ReadItem(json, "Default", economy.Default);
    config_json::ReadItem(json, "Food1", economy.Food1);
    config_json::ReadItem(json, "Food2", economy.Food2);
    config_json::ReadItem(json, "Food3", economy.Food3);
    config_json::ReadItem(json, "Hand", economy.Hand);
    config_json::ReadItem(json, "Shovel", economy.Shovel);
}

}  // namespace game
