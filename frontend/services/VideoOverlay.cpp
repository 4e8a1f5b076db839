/*
 * Turns the playing video into plain values for one frame and keeps the last delivered result
 * through a subscription made on construction.
 */
#include "frontend/services/VideoOverlay.h"

#include <algorithm>
#include <cmath>

#include "frontend/services/DesktopAds.h"

namespace frontend {

VideoOverlay::VideoOverlay(DesktopAds* ads) : m_Ads(ads) {
    if (m_Ads) m_Results = m_Ads->OnRewardedResult([this](engine::RewardedResult r) { m_Last = r; });
}

VideoOverlay::View VideoOverlay::Current() const {
    View view;
    if (!m_Ads || !m_Ads->IsShowing()) return view;
    const double left = m_Ads->RemainingSeconds();
    const double total = m_Ads->VideoSeconds();
    view.Visible = true;
    view.SecondsLeft = int(std::ceil(left));
    // With 7.5 of 30 seconds left this is 0.75; a video of no length counts as finished instead of
    // dividing by zero.
    view.Progress = total > 0.0 ? float(std::clamp(1.0 - left / total, 0.0, 1.0)) : 1.0f;
    return view;
}

bool VideoOverlay::Close() {
    return m_Ads && m_Ads->IsShowing() && m_Ads->Skip();
}

}  // namespace frontend
