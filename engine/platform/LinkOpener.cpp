/*
 * Judges a URL by its text alone: length and characters are checked first, then the scheme and the
 * first character after it. The first check that fails gives the reason.
 */
#include "engine/platform/LinkOpener.h"

#include <cctype>

namespace engine {
namespace {

// The prefix must be given in lower case, since only the text is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

std::optional<std::string_view> LinkOpener::RejectionReason(std::string_view url) {
    if (url.empty()) return "the address is empty";
    if (url.size() > kMaxUrlLength) return "the address is too long";
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F)
            return "the address holds whitespace, control or non-ASCII characters";
    }
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return "the address is not an http or https URL";
    if (rest == url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#')
        return "the address has no host";
    return std::nullopt;
}

}  // namespace engine
