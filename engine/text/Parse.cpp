/*
 * Turns text into numbers with std::from_chars, which ignores the locale. Both parsing templates
 * trim the text, drop a leading plus, then insist that from_chars consumes everything left. An
 * empty optional is the one sign of failure, and the TryParse functions are thin wrappers that
 * turn it into false. Floats take one extra step, since from_chars reports too large and too small
 * with the same error code.
 */
#include "engine/text/Parse.h"

#include <charconv>
#include <system_error>

namespace engine {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Drops a leading '+' (from_chars takes only '-'); returns false for a lone or doubled sign.
bool StripPlus(std::string_view& s) {
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    return !s.empty();
}

template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
    std::string_view s = Trim(text);
    if (!StripPlus(s)) return std::nullopt;
    T value{};
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
    // Both checks are needed: "12a" parses as 12 without an error but stops at the 'a', while an
    // out-of-range integer is consumed whole and shows only in ec.
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

// For a numeral from_chars accepted but could not represent: true when it is too small rather
// than too large, judged by the decimal position of its first significant digit.
bool IsUnderflow(std::string_view s) {
    size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    // Power of ten just above the first significant digit: 1 for "1", 3 for "123", -2 for "0.001".
    // Leading zeros before the point don't count; those after it lower the figure.
    long long magnitude = 0;
    bool significant = false;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        if (s[i] != '0') significant = true;
        if (significant) ++magnitude;
    }
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            if (significant) continue;
            if (s[i] != '0')
                significant = true;
            else
                --magnitude;
        }
    }
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        for (; i < s.size() && IsDigit(s[i]); ++i)
            if (exponent < 1000000000) exponent = exponent * 10 + (s[i] - '0');
        if (negative) exponent = -exponent;
    }
    // The sign alone decides, because only numerals far from 1 get here: "1e-50" as a float gives
    // 1 - 50 = -49, too small, and "1e39" gives 40, too large.
    return magnitude + exponent < 0;
}

template <typename T>
std::optional<T> ParseFloating(std::string_view text) {
    std::string_view s = Trim(text);
    if (!StripPlus(s)) return std::nullopt;
    // from_chars also reads "inf", "nan" and "infinity"; only digits or a point may start a number.
    const size_t first = s.front() == '-' ? 1 : 0;
    if (first >= s.size() || !(IsDigit(s[first]) || s[first] == '.')) return std::nullopt;
    T value{};
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // Tested before the range error, so that "1e-999x" is rejected for its tail and not read as
    // zero.
    if (ptr != s.data() + s.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        if (!IsUnderflow(s)) return std::nullopt;
        // The sign survives underflow: "-1e-999" gives negative zero.
        return first == 1 ? -T(0) : T(0);
    }
    if (ec != std::errc()) return std::nullopt;
    return value;
}

template <typename T>
bool TryAssign(const std::optional<T>& parsed, T& out) {
    if (!parsed) return false;
    out = *parsed;
    return true;
}

}  // namespace

std::optional<float> ParseFloat(std::string_view text) {
    return ParseFloating<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}
std::optional<int> ParseInt(std::string_view text) {
    return ParseInteger<int>(text);
}
std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseInteger<int64_t>(text);
}

bool TryParseFloat(std::string_view text, float& out) {
    return TryAssign(ParseFloat(text), out);
}
bool TryParseDouble(std::string_view text, double& out) {
    return TryAssign(ParseDouble(text), out);
}
bool TryParseInt(std::string_view text, int& out) {
    return TryAssign(ParseInt(text), out);
}
bool TryParseInt64(std::string_view text, int64_t& out) {
    return TryAssign(ParseInt64(text), out);
}

}  // namespace engine
