#pragma once
// Remote configuration for tests: values set from a map or a JSON object, loads announced on the
// next Pump(). Values are kept as the texts the service would deliver. Owned by Services or a test.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/DeferredCalls.h"
#include "engine/platform/RemoteConfig.h"

namespace engine {

class HeadlessRemoteConfig final : public RemoteConfigService {
public:
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    // Whole decimal numbers only ("8", "-1"); anything else reads as the fallback.
    int GetInt(std::string_view key, int fallback) const override;
    // Invariant-culture numbers ("2.1", "8", "1e3").
    float GetFloat(std::string_view key, float fallback) const override;
    // "true"/"false" (any case) or an integer: 0 false, positive true; negative reads as absent.
    bool GetBool(std::string_view key, bool fallback) const override;
    bool Has(std::string_view key) const override;
    bool IsLoaded() const override { return m_Loaded; }
    Connection OnLoaded(std::function<void()> callback) override;
    void Pump() override { m_Deliveries.Run(); }

    // Values are visible to lookups at once; they are merged over what is already set.
    void SetValue(std::string key, std::string value);
    void SetValues(const std::map<std::string, std::string>& values);
    // Members of a JSON object: texts as they are, numbers and booleans as their JSON text,
    // objects and arrays as their compact JSON text (the way JSON settings arrive); null removes
    // the key. Anything but an object is refused with a log line.
    bool SetValues(const nlohmann::json& object);
    void Remove(std::string_view key);
    void Clear() { m_Values.clear(); }

    // A load completes on the next Pump(): IsLoaded() turns true, then the subscribers run.
    void MarkLoaded();

private:
    const std::string* Find(std::string_view key) const;

    std::map<std::string, std::string, std::less<>> m_Values;
    DeferredCalls m_Deliveries;
    Signal<> m_LoadedSignal;
    bool m_Loaded = false;
};

}  // namespace engine
