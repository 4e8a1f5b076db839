#pragma once
// The desktop app's ads service: a rewarded "video" is a span of unscaled engine time. Owned by
// Services once the app installs it; every result and revenue report arrives from Pump().
#include <string>
#include <string_view>

#include "engine/platform/AdsService.h"
#include "engine/platform/DeferredCalls.h"

namespace engine {

class AppSettings;

class SimulatedAds final : public AdsService {
public:
    struct Options {
        // Unscaled seconds from the SDK start, and from the end of each video, until a video is
        // available again.
        double LoadDelaySeconds = 3.0;
        // Unscaled seconds a video plays before it counts as watched to the end.
        double VideoSeconds = 5.0;
        std::string NetworkName = "Simulated";
        // Revenue reported for each impression, in USD.
        double RevenuePerImpression = 0.01;
    };

    // Optional settings keys; the values are numbers except the network name.
    static constexpr std::string_view LoadDelaySetting = "ads.simulated.loadDelaySeconds";
    static constexpr std::string_view VideoSecondsSetting = "ads.simulated.videoSeconds";
    static constexpr std::string_view NetworkSetting = "ads.simulated.network";
    static constexpr std::string_view RevenueSetting = "ads.simulated.revenue";

    // Missing keys keep their defaults; a value that is not a finite number >= 0 is reported by
    // its key (never its text) and the default is kept.
    static Options OptionsFrom(const AppSettings& settings);

    SimulatedAds();
    // A negative or non-finite number is reported and replaced by its default.
    explicit SimulatedAds(Options options);

    bool Initialize(std::string_view sdkKey, std::string_view adUnitId) override;
    bool IsInitialized() const override { return m_Initialized; }
    // True once the SDK is up, no video is playing and the load delay has passed.
    bool IsRewardedReady() const override;
    // Never blocks and never throws: without a ready video, Failed follows at the next Pump.
    void ShowRewarded(std::string_view placement) override;
    Connection OnInitialized(std::function<void()> callback) override;
    Connection OnRewardedResult(std::function<void(RewardedResult)> callback) override;
    Connection OnRevenuePaid(std::function<void(const AdRevenue&)> callback) override;
    // Reports the impression of a video that began, ends a video whose time is up, then delivers.
    void Pump() override;

    // The player closes the playing video early: Skipped follows at the next Pump. False, with a
    // log line, when no video is playing.
    bool Skip();
    bool IsShowing() const { return m_Showing; }
    // Unscaled seconds the playing video still has to run; 0 when none plays.
    double RemainingSeconds() const;
    const Options& GetOptions() const { return m_Options; }

private:
    void ReportImpression();
    void EndVideo(RewardedResult result);

    Options m_Options;
    DeferredCalls m_Deliveries;
    Signal<> m_InitializedSignal;
    Signal<RewardedResult> m_ResultSignal;
    Signal<const AdRevenue&> m_RevenueSignal;
    std::string m_AdUnitId;
    std::string m_Placement;
    double m_ReadyAt = 0.0;
    double m_EndsAt = 0.0;
    bool m_InitializeAsked = false;
    bool m_Initialized = false;
    bool m_Showing = false;
    bool m_ImpressionReported = false;
};

}  // namespace engine
