/*
 * Turns the stored customer text into a map and back. Reading splits the text at ';' and hands
 * each non-empty piece to ReadPiece, which sets the entry through SetCustomerRecord. The update
 * functions check the new entry, change the caller's map, then write the whole map as text and
 * save the registry.
 */
#include "game/core/CustomerRecords.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "game/core/Registry.h"

namespace game {
namespace {

constexpr char kEntrySeparator = ';';
constexpr char kValueSeparator = '-';

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

// Reads one "<id>-<integer>[-...]" piece: only the first two parts count.
void ReadPiece(std::string_view piece, CustomerMap& into) {
    // For "ab-3-x" the identifier is "ab", the rest is "3-x" and the number is "3". Without a
    // second dash, find gives npos and substr takes the whole rest.
    const size_t dash = piece.find(kValueSeparator);
    if (dash != std::string_view::npos) {
        const std::string_view rest = piece.substr(dash + 1);
        const std::string_view number = rest.substr(0, rest.find(kValueSeparator));
        if (const auto value = engine::ParseInt(number)) {
            SetCustomerRecord(into, piece.substr(0, dash), *value);
            return;
        }
    }
    engine::Debug::LogWarning("Customer records: skipped the unreadable entry '" + std::string(piece) + "'");
}

// A dash inside an identifier would move the split: "a-b" with 2 is written as "a-b-2" and read as
// identifier "a" with the number text "b".
bool IsStorable(std::string_view id, int32_t value, const char* operation) {
    if (id.find(kEntrySeparator) == std::string_view::npos &&
        id.find(kValueSeparator) == std::string_view::npos && value >= 0)
        return true;
    engine::Debug::LogError(std::string(operation) + ": refused customer '" + std::string(id) + "' with " +
                            std::to_string(value) + " (it would not read back); nothing changed");
    return false;
}

}  // namespace

CustomerMap ParseCustomerRecords(std::string_view text) {
    CustomerMap map;
    // Without this early return, text made of spaces would reach ReadPiece and log a warning.
    if (IsBlank(text)) return map;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(kEntrySeparator, start);
        if (end == std::string_view::npos) end = text.size();
        // Empty pieces, as in "a-1;;b-2" or after a trailing ';', are passed over without a
        // warning.
        if (end > start) ReadPiece(text.substr(start, end - start), map);
        start = end + 1;
    }
    return map;
}

std::string FormatCustomerRecords(const CustomerMap& map) {
    std::string text;
    for (const auto& [id, value] : map) {
        text += id;
        text += kValueSeparator;
        text += engine::ToString(value, "0");
        text += kEntrySeparator;
    }
    if (!text.empty() && text.back() == kEntrySeparator) text.pop_back();
    return text;
}

std::optional<int32_t> FindCustomerRecord(const CustomerMap& map, std::string_view id) {
    // A linear search, because the vector keeps the order of first recording, which is also the
    // order written to the registry.
    for (const auto& [key, value] : map)
        if (key == id) return value;
    return std::nullopt;
}

void SetCustomerRecord(CustomerMap& map, std::string_view id, int32_t value) {
    for (auto& [key, stored] : map)
        if (key == id) {
            stored = value;
            return;
        }
    map.emplace_back(std::string(id), value);
}

void ParseCustomerData(CustomerMap& customerLevels) {
    customerLevels = ParseCustomerRecords(Registry::CustomerData());
}

void ParseCustomerRewardedData(CustomerMap& customerRewardedAdCount) {
    customerRewardedAdCount = ParseCustomerRecords(Registry::CustomerRewardeds());
}

bool UpdateCustomerData(CustomerMap& customerLevels, std::string_view id, int32_t level) {
    // The check comes before the map is touched, so a refusal leaves the map and the registry in
    // step.
    if (!IsStorable(id, level, "UpdateCustomerData")) return false;
    SetCustomerRecord(customerLevels, id, level);
    Registry::SetCustomerData(FormatCustomerRecords(customerLevels));
    Registry::Save();
    return true;
}

bool UpdateRewardedCount(CustomerMap& customerRewardedAdCount, std::string_view id, int32_t count) {
    if (!IsStorable(id, count, "UpdateRewardedCount")) return false;
    SetCustomerRecord(customerRewardedAdCount, id, count);
    Registry::SetCustomerRewardeds(FormatCustomerRecords(customerRewardedAdCount));
    Registry::Save();
    return true;
}

}  // namespace game
