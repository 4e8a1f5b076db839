/*
 * Loads a log of analytics calls, one JSON object per line, into a list that keeps the file's
 * order, then answers questions about it: whether keys occur in sequence, how often, and which
 * event came first. Parse gives each event one text key, and all the queries compare that key
 * together with the service.
 */
#include "frontend/services/AnalyticsTrail.h"

#include <fstream>

namespace frontend {
namespace {

using Json = nlohmann::ordered_json;

// The name wins if there is one; otherwise a call "start" with level 3 becomes "start 3", and
// without a level just "start". Parse checks first that "call" is a string, as value() throws on
// another type.
std::string KeyOf(const Json& line) {
    const std::string call = line.value("call", "");
    if (line.contains("name") && line["name"].is_string()) return line["name"].get<std::string>();
    if (line.contains("level") && line["level"].is_number_integer())
        return call + " " + std::to_string(line["level"].get<int>());
    return call;
}

}  // namespace

// Parameters are [name, value] pairs. Entries of another shape are skipped, and the first match
// wins.
std::optional<Json> AnalyticsTrail::Event::Parameter(std::string_view name) const {
    for (const Json& pair : Parameters)
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[0].get<std::string>() == name)
            return pair[1];
    return std::nullopt;
}

std::optional<AnalyticsTrail> AnalyticsTrail::Parse(std::istream& in, std::string& error) {
    AnalyticsTrail trail;
    std::string text;
    // Blank lines are skipped but still counted, so the number in an error matches the file.
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty()) continue;
        // With exceptions off, broken JSON comes back as a discarded value, which fails the object
        // test below. One bad line rejects the whole trail.
        const Json line = Json::parse(text, nullptr, false);
        if (!line.is_object() || !line.contains("service") || !line["service"].is_string() ||
            !line.contains("call") || !line["call"].is_string()) {
            error = "line " + std::to_string(number) + " is not an analytics call: " + text.substr(0, 80);
            return std::nullopt;
        }
        Event event;
        event.Service = line["service"].get<std::string>();
        event.Key = KeyOf(line);
        if (line.contains("level") && line["level"].is_number_integer())
            event.Level = line["level"].get<int>();
        if (line.contains("parameters") && line["parameters"].is_array())
            event.Parameters = line["parameters"];
        trail.m_Events.push_back(std::move(event));
    }
    return trail;
}

std::optional<AnalyticsTrail> AnalyticsTrail::Read(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    auto trail = Parse(in, error);
    if (!trail) error = path.string() + ": " + error;
    return trail;
}

// Takes the earliest event for each key after the previous match, and lets other events lie
// between. For events A, B, A the keys B, A match at 1 and 2, while A, A, B stops with B missing
// and 0 and 2 in At. An empty key list is complete.
AnalyticsTrail::Match AnalyticsTrail::Follows(std::string_view service,
                                              const std::vector<std::string>& keys) const {
    Match match;
    size_t from = 0;
    for (const std::string& key : keys) {
        bool found = false;
        for (size_t i = from; i < m_Events.size() && !found; ++i) {
            if (m_Events[i].Service != service || m_Events[i].Key != key) continue;
            match.At.push_back(i);
            from = i + 1;
            found = true;
        }
        if (!found) {
            match.Missing = key;
            return match;
        }
    }
    match.Complete = true;
    return match;
}

int AnalyticsTrail::Count(std::string_view service, std::string_view key) const {
    int n = 0;
    for (const Event& e : m_Events) n += e.Service == service && e.Key == key;
    return n;
}

// The prefix is plain text, so "start 1" also counts "start 10".
int AnalyticsTrail::CountPrefix(std::string_view service, std::string_view prefix) const {
    int n = 0;
    for (const Event& e : m_Events) n += e.Service == service && std::string_view(e.Key).starts_with(prefix);
    return n;
}

// The pointer leads into the trail's own list, so it must not outlive the trail.
const AnalyticsTrail::Event* AnalyticsTrail::First(std::string_view service, std::string_view key) const {
    for (const Event& e : m_Events)
        if (e.Service == service && e.Key == key) return &e;
    return nullptr;
}

}  // namespace frontend
