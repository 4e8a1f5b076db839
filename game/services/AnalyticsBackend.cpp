/*
 * Owns the single connection to the app-analytics service and holds the analytics settings. The
 * first Instance call starts a dependency check, and its result arrives in OnDependenciesChecked.
 * Only a successful check sets m_Initialized, and until then LogEvent and SetUserID drop what they
 * are given instead of queuing it. Afterwards paid ad revenue also flows through LogEvent. Service
 * refusals are logged and do not reach callers.
 */
#include "game/services/AnalyticsBackend.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/platform/ServiceError.h"
#include "engine/platform/Services.h"

namespace game {
namespace {

// A function-local static is built on first use, so other static initializers can reach the slot
// in whatever order they run.
std::unique_ptr<AnalyticsBackend>& Slot() {
    static std::unique_ptr<AnalyticsBackend> instance;
    return instance;
}

const engine::StaticReset s_analyticsBackendReset{"game.AnalyticsBackend", [] { Slot().reset(); }};

void Ignore(const engine::ServiceError& error) {
    engine::Debug::LogWarning(std::string("AnalyticsBackend: ") + error.what() + "; ignored");
}

}  // namespace

AnalyticsBackend* AnalyticsBackend::Instance() {
    auto& slot = Slot();
    if (!slot) {
        // Stored before the check starts: its continuation may reach Instance() again.
        slot.reset(new AnalyticsBackend());
        // The callback holds a raw pointer, so it first tests this weak reference. It expires with
        // the backend's m_Alive, and self is then left untouched.
        std::weak_ptr<bool> alive = slot->m_Alive;
        AnalyticsBackend* self = slot.get();
        try {
            engine::Services::AppAnalytics().CheckDependencies(
                [alive, self](bool available, std::string status) {
                    if (!alive.expired()) self->OnDependenciesChecked(available, status);
                });
        } catch (const engine::ServiceError& error) {
            // The instance stays in the slot after a failed start, so later calls return it
            // uninitialized and do not repeat the check.
            engine::Debug::LogError(std::string("Could not check the app-analytics dependencies: ") +
                                    error.what());
        }
    }
    return slot.get();
}

AnalyticsBackend::AnalyticsBackend() = default;
AnalyticsBackend::~AnalyticsBackend() = default;

void AnalyticsBackend::OnDependenciesChecked(bool available, const std::string& status) {
    if (!available) {
        engine::Debug::LogError("Could not resolve all app-analytics dependencies: " + status);
        return;
    }
    // Set before subscribing, because revenue events go through LogEvent, which drops them while
    // this is false.
    m_Initialized = true;
    try {
        m_RevenueConnection = engine::Services::Ads().OnRevenuePaid(
            [this](const engine::AdRevenue& revenue) { OnRewardedRevenuePaid(revenue); });
    } catch (const engine::ServiceError& error) {
        Ignore(error);
    }
    // A separate try block, so collection is still enabled when the revenue subscription was
    // refused.
    try {
        engine::Services::AppAnalytics().SetCollectionEnabled(true);
    } catch (const engine::ServiceError& error) {
        Ignore(error);
    }
}

void AnalyticsBackend::OnRewardedRevenuePaid(const engine::AdRevenue& revenue) {
    const engine::AnalyticsParameters parameters{
        {"ad_platform", m_Settings.AdPlatform()},
        {"ad_source", revenue.NetworkName},
        {"ad_unit_name", revenue.AdUnitId},
        {"ad_format", std::string("Rewarded Video")},
        {"value", revenue.Revenue},
        {"currency", std::string("USD")},
    };
    // The same impression is logged under two event names with identical parameters.
    LogEvent("ad_impression", parameters);
    LogEvent("custom_ad_impression", parameters);
}

void AnalyticsBackend::SetUserID(std::string_view id) {
    // An identifier given before the service is up is not remembered; the caller has to pass it
    // again later.
    if (!m_Initialized) return;
    try {
        engine::Services::Crashes().SetUserId(id);
    } catch (const engine::ServiceError& error) {
        Ignore(error);
    }
    try {
        engine::Services::AppAnalytics().SetUserId(id);
    } catch (const engine::ServiceError& error) {
        Ignore(error);
    }
}

void AnalyticsBackend::Configure(const engine::AppSettings& settings) {
    // Replaces the settings as a whole, including tokens set one by one before.
    m_Settings = AnalyticsSettings::FromAppSettings(settings);
}

bool AnalyticsBackend::LogEvent(std::string_view name, const engine::AnalyticsParameters& parameters) {
    if (!m_Initialized) return false;
    try {
        engine::Services::AppAnalytics().LogEvent(name, parameters);
    } catch (const engine::ServiceError& error) {
        // False therefore means either not up or refused; only a refusal leaves a log line.
        Ignore(error);
        return false;
    }
    return true;
}

}  // namespace game
