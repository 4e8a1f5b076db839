#pragma once
// Composite text formatting with the rules of the invariant culture the game's texts were written
// for. Stateless free functions; a FormatArg only views its text, so it must not outlive the call.
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One argument of a composite format: a number, or text shown as is (formats are ignored for text).
class FormatArg {
public:
    using Value = std::variant<int32_t, int64_t, uint64_t, float, double, std::string_view>;

    FormatArg(float value) : m_Value(value) {}
    FormatArg(double value) : m_Value(value) {}
    FormatArg(const char* text) : m_Value(std::string_view(text ? text : "")) {}
    FormatArg(std::string_view text) : m_Value(text) {}
    FormatArg(const std::string& text) : m_Value(std::string_view(text)) {}

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
             !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>)
        FormatArg(T value)
        : m_Value(Widen(value)) {}

    // A bool or a character would silently print as a number: say what you mean instead.
    FormatArg(bool) = delete;
    FormatArg(char) = delete;

    const Value& Get() const { return m_Value; }

private:
    template <typename T>
    static Value Widen(T value) {
        if constexpr (std::is_signed_v<T>) {
            if constexpr (sizeof(T) <= sizeof(int32_t))
                return static_cast<int32_t>(value);
            else
                return static_cast<int64_t>(value);
        } else {
            if constexpr (sizeof(T) < sizeof(int32_t))
                return static_cast<int32_t>(value);
            else if constexpr (sizeof(T) == sizeof(int32_t))
                return static_cast<int64_t>(value);
            else
                return static_cast<uint64_t>(value);
        }
    }

    Value m_Value;
};

// Items are {index[,alignment][:format]}; "{{" and "}}" are literal braces. A bad composite (index
// out of range, unclosed or stray brace, unknown standard format) returns the composite unchanged
// and logs an error naming it.
std::string FormatArgs(std::string_view composite, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view composite, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(composite, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(composite, std::span<const FormatArg>(list));
    }
}

// One value with a numeric format: standard ("D2", "F1", "N0", "P0", "E3", "G", "X4", "R") or
// custom ("0", "000", "0.00", "#,0", "%0", "0%", sections with ';'). Empty format = shortest
// round-trip text. Floats are taken to 15 (double) or 7 (float) significant digits before rounding
// halves away from zero; a negative value that rounds to zero prints without a sign. An unknown
// standard format logs an error and returns the value's default text.
std::string ToString(const FormatArg& value, std::string_view format = {});
std::string ToString(int value, std::string_view format = {});
std::string ToString(int64_t value, std::string_view format = {});
std::string ToString(float value, std::string_view format = {});
std::string ToString(double value, std::string_view format = {});
std::string ToString(bool, std::string_view = {}) = delete;
std::string ToString(char, std::string_view = {}) = delete;

template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string
    ToString(T value, std::string_view format = {}) {
    return ToString(FormatArg(value), format);
}

}  // namespace engine
