/*
 * Plays an ads SDK from a script. Tests push outcomes, each show takes the next one, and its
 * events are queued in m_Deliveries until Pump raises the matching signals. A show needs
 * Initialize followed by a Pump, since the initialised flag is itself set by a queued delivery.
 * Service calls are logged in m_Calls for tests to inspect.
 */
#include "engine/platform/HeadlessAds.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/ServiceError.h"

namespace engine {

// Const, with m_Calls mutable, so that the const query IsRewardedReady can be recorded too.
void HeadlessAds::Record(std::string operation, std::string_view argument) const {
    m_Calls.push_back({std::move(operation), std::string(argument)});
}

size_t HeadlessAds::CallCount(std::string_view operation) const {
    return static_cast<size_t>(std::count_if(m_Calls.begin(), m_Calls.end(),
                                             [&](const Call& c) { return c.Operation == operation; }));
}

bool HeadlessAds::Initialize(std::string_view sdkKey, std::string_view adUnitId) {
    // Recorded before the fail switch can throw, so a call made to fail still counts in CallCount.
    Record("Initialize");
    ThrowIfFailing("Ads", "Initialize");
    // Tests the request flag, not m_Initialized, so a second call is refused even before the first
    // has been delivered. A call refused below for an empty key or unit leaves the flag unset and
    // can be tried again.
    if (m_InitializeAsked) {
        Debug::LogWarning("Ads: Initialize called again; ignored");
        return false;
    }
    if (sdkKey.empty() || adUnitId.empty()) {
        Debug::LogError("Ads: Initialize needs an SDK key and an ad unit; not started");
        return false;
    }
    m_InitializeAsked = true;
    m_SdkKey = sdkKey;
    m_AdUnitId = adUnitId;
    // The flag is set before the signal is raised, so a handler may call ShowRewarded straight
    // away.
    m_Deliveries.Post([this] {
        m_Initialized = true;
        m_InitializedSignal.Raise();
    });
    return true;
}

bool HeadlessAds::IsRewardedReady() const {
    Record("IsRewardedReady");
    ThrowIfFailing("Ads", "IsRewardedReady");
    return m_Ready;
}

void HeadlessAds::ShowRewarded(std::string_view placement) {
    Record("ShowRewarded", placement);
    ThrowIfFailing("Ads", "ShowRewarded");
    // This throw and the fail switch both come before the script is touched, so neither uses up an
    // outcome.
    if (!m_Initialized) {
        Debug::LogError("Ads: ShowRewarded before the SDK is initialised");
        throw ServiceError("Ads: ShowRewarded before the SDK is initialised");
    }
    if (m_Script.empty()) {
        Debug::LogWarning("Ads: no scripted outcome for this show; delivering Failed");
        m_Deliveries.Post([this] { m_ResultSignal.Raise(RewardedResult::Failed); });
        return;
    }
    // Moved out before pop_front destroys the element. A scripted show error is therefore consumed
    // as well, and the following show takes the next outcome.
    Outcome outcome = std::move(m_Script.front());
    m_Script.pop_front();
    if (outcome.showError) {
        Debug::LogWarning("Ads: show failed: " + outcome.errorMessage);
        throw ServiceError(outcome.errorMessage);
    }
    // After PushResult(result, "net", 0.02), ShowRewarded("menu") queues two deliveries: revenue
    // of 0.02 from "net" for "menu", then the result. Both capture copies, because outcome and
    // placement do not outlive this call.
    if (outcome.paid) {
        AdRevenue revenue{outcome.networkName, outcome.revenue, m_AdUnitId, std::string(placement)};
        m_Deliveries.Post([this, revenue = std::move(revenue)] { m_RevenueSignal.Raise(revenue); });
    }
    m_Deliveries.Post([this, result = outcome.result] { m_ResultSignal.Raise(result); });
}

// A callback connected after Initialize but before the next Pump is in place when the signal is
// raised.
Connection HeadlessAds::OnInitialized(std::function<void()> callback) {
    Record("Subscribe", "Initialized");
    ThrowIfFailing("Ads", "Subscribe");
    return m_InitializedSignal.Connect(std::move(callback));
}

Connection HeadlessAds::OnRewardedResult(std::function<void(RewardedResult)> callback) {
    Record("Subscribe", "RewardedResult");
    ThrowIfFailing("Ads", "Subscribe");
    return m_ResultSignal.Connect(std::move(callback));
}

Connection HeadlessAds::OnRevenuePaid(std::function<void(const AdRevenue&)> callback) {
    Record("Subscribe", "RevenuePaid");
    ThrowIfFailing("Ads", "Subscribe");
    return m_RevenueSignal.Connect(std::move(callback));
}

void HeadlessAds::Pump() {
    m_Deliveries.Run();
}

void HeadlessAds::PushResult(RewardedResult result) {
    Outcome outcome;
    outcome.result = result;
    m_Script.push_back(std::move(outcome));
}

void HeadlessAds::PushResult(RewardedResult result, std::string networkName, double revenue) {
    Outcome outcome;
    outcome.result = result;
    outcome.paid = true;
    outcome.networkName = std::move(networkName);
    outcome.revenue = revenue;
    m_Script.push_back(std::move(outcome));
}

// The result field keeps its default but is never delivered, because ShowRewarded throws first.
void HeadlessAds::PushShowError(std::string message) {
    Outcome outcome;
    outcome.showError = true;
    outcome.errorMessage = std::move(message);
    m_Script.push_back(std::move(outcome));
}

}  // namespace engine
