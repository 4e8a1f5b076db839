#pragma once
// The publisher's remote-configuration service: typed lookups with the caller's fallback and a
// "settings loaded" notification delivered on the main thread. Owned by Services.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"

namespace engine {

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    // Each returns the fallback when the key is missing or its value does not read as the type.
    virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;
    virtual int GetInt(std::string_view key, int fallback) const = 0;
    virtual float GetFloat(std::string_view key, float fallback) const = 0;
    virtual bool GetBool(std::string_view key, bool fallback) const = 0;
    virtual bool Has(std::string_view key) const = 0;

    // True once settings have been loaded; stays true.
    virtual bool IsLoaded() const = 0;
    // Fires after every load. A subscriber arriving after a load asks IsLoaded() itself.
    [[nodiscard]] virtual Connection OnLoaded(std::function<void()> callback) = 0;

    virtual void Pump() {}
};

}  // namespace engine
