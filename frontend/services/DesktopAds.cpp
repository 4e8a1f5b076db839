/*
 * Decides for a shown video whether the simulated player runs or the answer is made up here, and
 * gives listeners a single source of results, m_Results. Results of played videos come in through
 * the m_Forward connection, while scripted and refused shows queue theirs in m_Answers. Pump
 * drives both, so a made-up answer waits until Pump is called.
 */
#include "frontend/services/DesktopAds.h"

#include <string>

#include "engine/core/Log.h"

namespace frontend {

DesktopAds::DesktopAds(engine::SimulatedAds::Options options, VideoMode mode)
    : m_Videos(std::move(options)), m_Mode(mode) {
    // The callback holds `this`, so the object has to stay at one address while connected.
    m_Forward = m_Videos.OnRewardedResult([this](engine::RewardedResult r) { m_Results.Raise(r); });
}

bool DesktopAds::Initialize(std::string_view sdkKey, std::string_view adUnitId) {
    return m_Videos.Initialize(sdkKey, adUnitId);
}

bool DesktopAds::IsRewardedReady() const {
    if (m_Scripted) return true;
    // A failing video is offered as usual and fails once shown.
    return m_Mode != VideoMode::Unavailable && m_Videos.IsRewardedReady();
}

void DesktopAds::ShowRewarded(std::string_view placement) {
    if (m_Scripted) {
        // Copied out now, so a later Script call does not change the answer queued for this show.
        const engine::RewardedResult result = *m_Scripted;
        engine::Debug::Log("Simulated video for " + std::string(placement) + " answered at once: " +
                           (result == engine::RewardedResult::Finished  ? "finished"
                            : result == engine::RewardedResult::Skipped ? "skipped"
                                                                        : "failed"));
        // Queued rather than raised here, so the caller's code after ShowRewarded runs before its
        // result callback does.
        m_Answers.Post([this, result] { m_Results.Raise(result); });
        return;
    }
    if (m_Mode == VideoMode::Available) {
        m_Videos.ShowRewarded(placement);
        return;
    }
    engine::Debug::Log("Simulated video for " + std::string(placement) +
                       (m_Mode == VideoMode::Failing ? " failed (the settings make videos fail)"
                                                     : " is not available (the settings say so)"));
    m_Answers.Post([this] { m_Results.Raise(engine::RewardedResult::Failed); });
}

engine::Connection DesktopAds::OnInitialized(std::function<void()> callback) {
    return m_Videos.OnInitialized(std::move(callback));
}

engine::Connection DesktopAds::OnRewardedResult(std::function<void(engine::RewardedResult)> callback) {
    return m_Results.Connect(std::move(callback));
}

engine::Connection DesktopAds::OnRevenuePaid(std::function<void(const engine::AdRevenue&)> callback) {
    return m_Videos.OnRevenuePaid(std::move(callback));
}

void DesktopAds::Pump() {
    // Videos go first: a show refused from a callback inside this call is queued before Run below.
    m_Videos.Pump();
    m_Answers.Run();
}

}  // namespace frontend
