/*
 * Holds remote settings as text and converts them at each lookup, so a value that is missing or
 * does not parse gives the caller's fallback instead of an error. Setting values does not touch
 * the loaded state. MarkLoaded() only queues that change, and Pump() later carries it out and
 * notifies the subscribers.
 */
#include "engine/platform/HeadlessRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Succeeds only if the number uses up the whole text: "8" passes, while "8px" leaves characters
// over. from_chars skips no leading spaces and takes no plus sign, so " 8" and "+8" fail too, and
// a number too large for T comes back as an error.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, out);
    return error == std::errc() && end == last && first != last;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts matter because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

const std::string* HeadlessRemoteConfig::Find(std::string_view key) const {
    auto it = m_Values.find(key);
    return it == m_Values.end() ? nullptr : &it->second;
}

std::string HeadlessRemoteConfig::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* value = Find(key);
    return value ? *value : std::string(fallback);
}

int HeadlessRemoteConfig::GetInt(std::string_view key, int fallback) const {
    const std::string* value = Find(key);
    int parsed = 0;
    return value && ParseWhole(*value, parsed) ? parsed : fallback;
}

float HeadlessRemoteConfig::GetFloat(std::string_view key, float fallback) const {
    const std::string* value = Find(key);
    float parsed = 0.0f;
    // from_chars also accepts "inf" and "nan", so the finite check sends those to the fallback.
    return value && ParseWhole(*value, parsed) && std::isfinite(parsed) ? parsed : fallback;
}

bool HeadlessRemoteConfig::GetBool(std::string_view key, bool fallback) const {
    const std::string* value = Find(key);
    if (!value) return fallback;
    if (EqualsNoCase(*value, "true")) return true;
    if (EqualsNoCase(*value, "false")) return false;
    long long number = 0;
    if (ParseWhole(*value, number) && number >= 0) return number > 0;
    return fallback;
}

bool HeadlessRemoteConfig::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

Connection HeadlessRemoteConfig::OnLoaded(std::function<void()> callback) {
    return m_LoadedSignal.Connect(std::move(callback));
}

void HeadlessRemoteConfig::SetValue(std::string key, std::string value) {
    m_Values.insert_or_assign(std::move(key), std::move(value));
}

void HeadlessRemoteConfig::SetValues(const std::map<std::string, std::string>& values) {
    for (const auto& [key, value] : values) SetValue(key, value);
}

bool HeadlessRemoteConfig::SetValues(const nlohmann::json& object) {
    if (!object.is_object()) {
        Debug::LogError("RemoteConfig: settings must be a JSON object; nothing was set");
        return false;
    }
    for (const auto& [key, value] : object.items()) {
        // Strings are handled apart because dump() would keep their quotes: "abc" has to be stored
        // as abc, while 8 or [1,2] can be stored as dumped.
        if (value.is_string())
            SetValue(key, value.get<std::string>());
        else if (value.is_null())
            Remove(key);
        else
            SetValue(key, value.dump());
    }
    return true;
}

void HeadlessRemoteConfig::Remove(std::string_view key) {
    auto it = m_Values.find(key);
    if (it != m_Values.end()) m_Values.erase(it);
}

void HeadlessRemoteConfig::MarkLoaded() {
    m_Deliveries.Post([this] {
        m_Loaded = true;
        m_LoadedSignal.Raise();
    });
}

}  // namespace engine
