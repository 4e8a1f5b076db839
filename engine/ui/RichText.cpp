/*
 * Splits marked-up text into plain characters and a list of inline sprites. Parse stops at each
 * '<' and asks ParseSpriteTag how long the tag there is; a length of 0 means it is no valid tag,
 * and the '<' stays as ordinary text. The helpers share one cursor, which ReadValue moves past
 * what it has read.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace engine {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A value after '=': optionally quoted, ending at '>' or a space when unquoted.
bool ReadValue(std::string_view s, size_t& i, std::string_view& value) {
    if (i >= s.size()) return false;
    if (s[i] == '"') {
        const size_t close = s.find('"', i + 1);
        if (close == std::string_view::npos) return false;
        value = s.substr(i + 1, close - i - 1);
        i = close + 1;
        return true;
    }
    const size_t start = i;
    while (i < s.size() && s[i] != '>' && !IsBlank(s[i]) && s[i] != '"' && s[i] != '<') ++i;
    value = s.substr(start, i - start);
    return !value.empty();
}

// The whole value must be a number: "3" passes, "3x" leaves characters unread, "-1" is below
// range, and a number too big for int sets the error code.
bool ReadIndex(std::string_view value, int& index) {
    if (value.empty()) return false;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
    return ec == std::errc() && end == value.data() + value.size() && index >= 0;
}

}  // namespace

// Returns the characters used, '>' included, or 0. The index or name must come before the optional
// tint, as in <sprite index=3 tint=1>.
size_t RichText::ParseSpriteTag(std::string_view s, InlineSprite& out) {
    constexpr std::string_view kOpen = "<sprite";
    if (s.substr(0, kOpen.size()) != kOpen) return 0;
    size_t i = kOpen.size();
    std::string_view value;
    InlineSprite sprite;
    if (i < s.size() && s[i] == '=') {
        ++i;
        if (!ReadValue(s, i, value) || !ReadIndex(value, sprite.index)) return 0;
    } else {
        // Requiring a blank here keeps longer words such as "<sprites>" from passing as the tag.
        if (i >= s.size() || !IsBlank(s[i])) return 0;
        while (i < s.size() && IsBlank(s[i])) ++i;
        const std::string_view rest = s.substr(i);
        if (rest.substr(0, 6) == "index=") {
            i += 6;
            if (!ReadValue(s, i, value) || !ReadIndex(value, sprite.index)) return 0;
        } else if (rest.substr(0, 5) == "name=") {
            i += 5;
            if (!ReadValue(s, i, value)) return 0;
            sprite.name.assign(value);
            // ReadValue accepts an empty pair of quotes, so an empty name has to be refused here.
            if (sprite.name.empty()) return 0;
        } else {
            return 0;
        }
    }
    while (i < s.size() && IsBlank(s[i])) ++i;
    if (s.substr(i, 5) == "tint=") {
        i += 5;
        if (!ReadValue(s, i, value) || (value != "0" && value != "1")) return 0;
        sprite.tint = value == "1";
        while (i < s.size() && IsBlank(s[i])) ++i;
    }
    if (i >= s.size() || s[i] != '>') return 0;
    // Written only on success, so a failed parse leaves the caller's sprite untouched.
    out = std::move(sprite);
    return i + 1;
}

RichText::Parsed RichText::Parse(std::string_view text) {
    Parsed parsed;
    parsed.plain.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            parsed.plain.append(text.substr(i));
            break;
        }
        parsed.plain.append(text.substr(i, lt - i));
        InlineSprite sprite;
        if (const size_t len = ParseSpriteTag(text.substr(lt), sprite)) {
            // The position is a byte offset into the plain text, tags left out: "ab<sprite=3>c"
            // gives "abc" with the sprite at 2.
            sprite.position = parsed.plain.size();
            parsed.sprites.push_back(std::move(sprite));
            i = lt + len;
        } else {
            parsed.plain.push_back('<');
            // Skips just the one character, so in "<<sprite=1>" the second '<' is still tried as a
            // tag.
            i = lt + 1;
        }
    }
    return parsed;
}

}  // namespace engine
