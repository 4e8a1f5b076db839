#pragma once
// Opens an external link (the store page, the privacy policy) outside the game. Owned by
// Services. Links are settings, so implementations never write a URL to the log.
#include <optional>
#include <string_view>

namespace engine {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    // False (and a log line) when the URL is refused or could not be handed over.
    virtual bool Open(std::string_view url) = 0;
    virtual void Pump() {}

    // Why a URL is refused, or nothing when it may be opened: an http or https URL with a host,
    // printable ASCII only (no whitespace or control characters), at most kMaxUrlLength bytes.
    static std::optional<std::string_view> RejectionReason(std::string_view url);
    static constexpr size_t kMaxUrlLength = 4096;
};

}  // namespace engine
