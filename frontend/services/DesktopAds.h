#pragma once
// The desktop app's ads service: the engine's simulated videos, which the settings can make
// unavailable (never ready) or failing (a shown video fails at once), or the command line can
// script (every show answered at once with one result). Owned by Services once the app installs
// it; the app keeps a pointer for the video overlay while Services holds it.
#include <optional>
#include <string_view>

#include "engine/platform/AdsService.h"
#include "engine/platform/DeferredCalls.h"
#include "engine/platform/SimulatedAds.h"
#include "frontend/services/DesktopSettings.h"

namespace frontend {

class DesktopAds final : public engine::AdsService {
public:
    DesktopAds(engine::SimulatedAds::Options options, VideoMode mode);

    bool Initialize(std::string_view sdkKey, std::string_view adUnitId) override;
    bool IsInitialized() const override { return m_Scripted || m_Videos.IsInitialized(); }
    bool IsRewardedReady() const override;
    void ShowRewarded(std::string_view placement) override;
    engine::Connection OnInitialized(std::function<void()> callback) override;
    engine::Connection OnRewardedResult(std::function<void(engine::RewardedResult)> callback) override;
    engine::Connection OnRevenuePaid(std::function<void(const engine::AdRevenue&)> callback) override;
    void Pump() override;

    // The playing video, for the overlay.
    bool IsShowing() const { return m_Videos.IsShowing(); }
    double RemainingSeconds() const { return m_Videos.RemainingSeconds(); }
    double VideoSeconds() const { return m_Videos.GetOptions().VideoSeconds; }
    // The player closes the playing video early; false when none plays.
    bool Skip() { return m_Videos.Skip(); }
    VideoMode Mode() const { return m_Mode; }
    // From now on the service counts as up with a video always ready, and every show ends with
    // `result` at the next Pump, without playing, whatever the settings say; no keys are needed.
    void Script(engine::RewardedResult result) { m_Scripted = result; }
    std::optional<engine::RewardedResult> Scripted() const { return m_Scripted; }

private:
    engine::SimulatedAds m_Videos;
    VideoMode m_Mode;
    std::optional<engine::RewardedResult> m_Scripted;
    engine::DeferredCalls m_Answers;
    engine::Signal<engine::RewardedResult> m_Results;
    engine::Connection m_Forward;
};

}  // namespace frontend
