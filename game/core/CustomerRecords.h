#pragma once
// The text form of the restaurant's per-customer records ("idA-2;idB-0") and their place in the
// registry. Stateless: the maps belong to the caller (the game manager).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// Customer identifier to number, in the order identifiers were first recorded; identifiers unique.
using CustomerMap = std::vector<std::pair<std::string, int32_t>>;

// Pieces between ';' that are not "<id>-<integer>[-...]" are skipped (logged); a repeated
// identifier keeps its first place and takes the later number. Empty or blank text gives no entries.
CustomerMap ParseCustomerRecords(std::string_view text);
// "<id>-<number>" per entry joined by ';', no ';' after the last; "" for no entries.
std::string FormatCustomerRecords(const CustomerMap& map);

std::optional<int32_t> FindCustomerRecord(const CustomerMap& map, std::string_view id);
// Sets the number in place, or appends the entry when the identifier is new.
void SetCustomerRecord(CustomerMap& map, std::string_view id, int32_t value);

// Replace the map by what the registry holds under "CustomerKey" / "CustomerRewardedKey".
void ParseCustomerData(CustomerMap& customerLevels);
void ParseCustomerRewardedData(CustomerMap& customerRewardedAdCount);

// Set the entry, write the whole map into the registry and save it. An identifier holding ';' or
// '-', or a negative number, would not read back: it is refused with a log line, nothing changes,
// and the result is false.
bool UpdateCustomerData(CustomerMap& customerLevels, std::string_view id, int32_t level);
bool UpdateRewardedCount(CustomerMap& customerRewardedAdCount, std::string_view id, int32_t count);

}  // namespace game
