/*
 * Plays rewarded ads as spans of unscaled time, with no real video behind them. Initialize,
 * ShowRewarded and Skip only change state or queue a delivery; subscribers hear of it when Pump
 * runs the queue. Initialize must come first, and a Pump must follow it before the load delay even
 * starts to count. Each video then goes from ShowRewarded through one impression report to
 * EndVideo, which starts the next load delay.
 */
#include "engine/platform/SimulatedAds.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AppSettings.h"
#include "engine/text/Parse.h"

namespace engine {
namespace {

// Frame times are floats summed into a double; a video of exactly N frames must end on frame N.
constexpr double kTimeSlack = 1e-6;

// isfinite turns away NaN and infinity, which would leave a video that never becomes ready or
// never ends.
bool IsValidSpan(double value) {
    return std::isfinite(value) && value >= 0.0;
}

void ReadSpan(const AppSettings& settings, std::string_view key, double& out) {
    const std::optional<std::string> text = settings.Get(key);
    if (!text) return;
    const std::optional<double> value = ParseDouble(*text);
    if (!value || !IsValidSpan(*value)) {
        Debug::LogError("Ads: setting " + std::string(key) + " is not a number >= 0; the default stays");
        return;
    }
    out = *value;
}

void CheckSpan(double& value, double fallback, const char* name) {
    if (IsValidSpan(value)) return;
    Debug::LogError(std::string("Ads: simulated ") + name + " must be a number >= 0; the default is used");
    value = fallback;
}

double Now() {
    return Time::UnscaledTimeAsDouble();
}

}  // namespace

SimulatedAds::Options SimulatedAds::OptionsFrom(const AppSettings& settings) {
    Options options;
    ReadSpan(settings, LoadDelaySetting, options.LoadDelaySeconds);
    ReadSpan(settings, VideoSecondsSetting, options.VideoSeconds);
    ReadSpan(settings, RevenueSetting, options.RevenuePerImpression);
    if (std::optional<std::string> network = settings.Get(NetworkSetting)) {
        if (network->empty())
            Debug::LogError("Ads: setting " + std::string(NetworkSetting) + " is empty; the default stays");
        else
            options.NetworkName = std::move(*network);
    }
    return options;
}

SimulatedAds::SimulatedAds() : SimulatedAds(Options{}) {}

SimulatedAds::SimulatedAds(Options options) : m_Options(std::move(options)) {
    const Options defaults;
    CheckSpan(m_Options.LoadDelaySeconds, defaults.LoadDelaySeconds, "load delay");
    CheckSpan(m_Options.VideoSeconds, defaults.VideoSeconds, "video length");
    CheckSpan(m_Options.RevenuePerImpression, defaults.RevenuePerImpression, "revenue");
}

bool SimulatedAds::Initialize(std::string_view sdkKey, std::string_view adUnitId) {
    if (m_InitializeAsked) {
        Debug::LogWarning("Ads: Initialize called again; ignored");
        return false;
    }
    // Checked before m_InitializeAsked is set, so a call refused here can be repeated with proper
    // values.
    if (sdkKey.empty() || adUnitId.empty()) {
        Debug::LogError("Ads: Initialize needs an SDK key and an ad unit; not started");
        return false;
    }
    m_InitializeAsked = true;
    m_AdUnitId = adUnitId;
    m_Deliveries.Post([this] {
        m_Initialized = true;
        // The delay counts from the Pump that delivers this, not from Initialize: delivered at
        // 10.0 with a delay of 3.0, the first video is ready at 13.0. State is set before the
        // signal, so subscribers already see IsInitialized() true.
        m_ReadyAt = Now() + m_Options.LoadDelaySeconds;
        m_InitializedSignal.Raise();
    });
    return true;
}

bool SimulatedAds::IsRewardedReady() const {
    return m_Initialized && !m_Showing && Now() + kTimeSlack >= m_ReadyAt;
}

void SimulatedAds::ShowRewarded(std::string_view placement) {
    // A second call during a video lands here too: it queues Failed and the playing video goes on.
    if (!IsRewardedReady()) {
        Debug::LogWarning(m_Initialized
                              ? "Ads: ShowRewarded while no video is ready; delivering Failed"
                              : "Ads: ShowRewarded before the SDK is initialised; delivering Failed");
        m_Deliveries.Post([this] { m_ResultSignal.Raise(RewardedResult::Failed); });
        return;
    }
    m_Showing = true;
    m_ImpressionReported = false;
    m_Placement = placement;
    m_EndsAt = Now() + m_Options.VideoSeconds;
}

Connection SimulatedAds::OnInitialized(std::function<void()> callback) {
    return m_InitializedSignal.Connect(std::move(callback));
}

Connection SimulatedAds::OnRewardedResult(std::function<void(RewardedResult)> callback) {
    return m_ResultSignal.Connect(std::move(callback));
}

Connection SimulatedAds::OnRevenuePaid(std::function<void(const AdRevenue&)> callback) {
    return m_RevenueSignal.Connect(std::move(callback));
}

// The impression is queued before the result. A video started at 20.0 with a length of 5.0 ends at
// the first Pump from 25.0 on; with length 0 the first Pump does both.
void SimulatedAds::Pump() {
    if (m_Showing) {
        ReportImpression();
        if (Now() + kTimeSlack >= m_EndsAt) EndVideo(RewardedResult::Finished);
    }
    m_Deliveries.Run();
}

bool SimulatedAds::Skip() {
    if (!m_Showing) {
        Debug::LogWarning("Ads: Skip with no video playing; ignored");
        return false;
    }
    // Covers a video skipped before any Pump saw it; otherwise the flag makes this a no-op.
    ReportImpression();
    EndVideo(RewardedResult::Skipped);
    return true;
}

double SimulatedAds::RemainingSeconds() const {
    // Time may pass m_EndsAt before the next Pump ends the video: at 25.2 with an end of 25.0 this
    // gives 0, not -0.2.
    return m_Showing ? std::max(0.0, m_EndsAt - Now()) : 0.0;
}

void SimulatedAds::ReportImpression() {
    if (m_ImpressionReported) return;
    m_ImpressionReported = true;
    // Built now, while m_Placement still belongs to this video; a later ShowRewarded overwrites
    // it.
    AdRevenue revenue{m_Options.NetworkName, m_Options.RevenuePerImpression, m_AdUnitId, m_Placement};
    m_Deliveries.Post([this, revenue = std::move(revenue)] { m_RevenueSignal.Raise(revenue); });
}

void SimulatedAds::EndVideo(RewardedResult result) {
    // Cleared before the result is delivered, so a result callback sees IsShowing() false and,
    // with a load delay of 0, may start the next video.
    m_Showing = false;
    m_ReadyAt = Now() + m_Options.LoadDelaySeconds;
    m_Deliveries.Post([this, result] { m_ResultSignal.Raise(result); });
}

}  // namespace engine
