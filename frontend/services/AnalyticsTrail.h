#pragma once
// Reads an analytics JSON-lines file back (as the desktop services write it): every call in order,
// with its service, the event's key and its parameters, and checks that an expected run of events
// appears in that order. A value; reading copies what it needs out of the file.
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace frontend {

class AnalyticsTrail {
public:
    struct Event {
        std::string Service;  // "publisher", "appAnalytics", ...
        // The event's name ("ShopOpen"), or for the publisher's level calls the call and the
        // level ("LevelStarted 4").
        std::string Key;
        int Level = 0;  // the publisher's level argument; 0 where there is none
        nlohmann::ordered_json Parameters = nlohmann::ordered_json::array();  // [[name, value], ...]

        std::optional<nlohmann::ordered_json> Parameter(std::string_view name) const;
    };

    // How far an expected run got: `Missing` is the first key not found after the ones before it.
    struct Match {
        bool Complete = false;
        std::vector<size_t> At;  // index into Events() of each key found
        std::string Missing;
    };

    // A line that is not a JSON object with "service" and "call" is an error naming its number.
    static std::optional<AnalyticsTrail> Parse(std::istream& in, std::string& error);
    static std::optional<AnalyticsTrail> Read(const std::filesystem::path& path, std::string& error);

    const std::vector<Event>& Events() const { return m_Events; }
    // The keys, in order, of one service's events (other lines between them are skipped).
    Match Follows(std::string_view service, const std::vector<std::string>& keys) const;
    int Count(std::string_view service, std::string_view key) const;
    // Keys starting with `prefix` ("LevelFailed").
    int CountPrefix(std::string_view service, std::string_view prefix) const;
    const Event* First(std::string_view service, std::string_view key) const;

private:
    std::vector<Event> m_Events;
};

}  // namespace frontend
