#pragma once
// Number parsing that never depends on the C locale: "." is the decimal point, nothing else.
// Stateless free functions.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Accepted: optional surrounding ASCII whitespace, one leading sign, decimal digits; for floats also
// a decimal point and an exponent ("1.5", "-.5", "2e-3"). Rejected: empty or blank text, group or
// comma separators ("1,5"), trailing garbage, hex, "nan"/"inf", and integers out of range. A float
// too large for its type is rejected; one too small to represent reads as zero.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);

// Same rules; `out` is left untouched when the text is rejected.
bool TryParseFloat(std::string_view text, float& out);
bool TryParseDouble(std::string_view text, double& out);
bool TryParseInt(std::string_view text, int& out);
bool TryParseInt64(std::string_view text, int64_t& out);

}  // namespace engine
