#pragma once
// Ads service for tests: shows play a scripted queue of outcomes, and every call is recorded.
// Owned by Services (or a test); results wait for Pump(), as a real SDK's would.
#include <deque>
#include <string>
#include <vector>

#include "engine/platform/AdsService.h"
#include "engine/platform/DeferredCalls.h"
#include "engine/platform/HeadlessFailSwitch.h"

namespace engine {

class HeadlessAds final : public AdsService, public HeadlessFailSwitch {
public:
    struct Call {
        std::string Operation;  // "Initialize", "IsRewardedReady", "ShowRewarded", "Subscribe"
        std::string Argument;   // the placement for ShowRewarded, else empty
    };

    bool Initialize(std::string_view sdkKey, std::string_view adUnitId) override;
    bool IsInitialized() const override { return m_Initialized; }
    bool IsRewardedReady() const override;
    void ShowRewarded(std::string_view placement) override;
    Connection OnInitialized(std::function<void()> callback) override;
    Connection OnRewardedResult(std::function<void(RewardedResult)> callback) override;
    Connection OnRevenuePaid(std::function<void(const AdRevenue&)> callback) override;
    void Pump() override;

    // Script. Each show takes the next outcome; with the queue empty a show delivers Failed and
    // logs that nothing was scripted. Availability does not gate a show: the script decides.
    void SetRewardedReady(bool ready) { m_Ready = ready; }
    void PushResult(RewardedResult result);
    // A paid impression: the revenue report is delivered just before the result.
    void PushResult(RewardedResult result, std::string networkName, double revenue);
    // The show itself fails: ShowRewarded throws ServiceError and no result follows.
    void PushShowError(std::string message);
    // FailNext(n): the next n calls of any operation throw ServiceError (recorded all the same).

    size_t ScriptedOutcomes() const { return m_Script.size(); }
    size_t PendingDeliveries() const { return m_Deliveries.Pending(); }
    const std::vector<Call>& Calls() const { return m_Calls; }
    size_t CallCount(std::string_view operation) const;
    const std::string& SdkKey() const { return m_SdkKey; }
    const std::string& AdUnitId() const { return m_AdUnitId; }

private:
    struct Outcome {
        bool showError = false;
        std::string errorMessage;
        RewardedResult result = RewardedResult::Failed;
        bool paid = false;
        std::string networkName;
        double revenue = 0.0;
    };

    void Record(std::string operation, std::string_view argument = {}) const;

    mutable std::vector<Call> m_Calls;
    std::deque<Outcome> m_Script;
    DeferredCalls m_Deliveries;
    Signal<> m_InitializedSignal;
    Signal<RewardedResult> m_ResultSignal;
    Signal<const AdRevenue&> m_RevenueSignal;
    std::string m_SdkKey;
    std::string m_AdUnitId;
    bool m_InitializeAsked = false;
    bool m_Initialized = false;
    bool m_Ready = false;
};

}  // namespace engine
