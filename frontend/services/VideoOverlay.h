#pragma once
// What the full-screen video overlay shows, read from the desktop ads each frame, and its close
// control. Holds a pointer to the ads service, which Services owns and outlives the overlay.
#include <optional>

#include "engine/core/Signal.h"
#include "engine/platform/AdsService.h"

namespace frontend {

class DesktopAds;

class VideoOverlay {
public:
    struct View {
        bool Visible = false;
        int SecondsLeft = 0;    // whole seconds, rounded up, for the countdown
        float Progress = 0.0f;  // 0 at the start of the video, 1 at its end
    };

    // Null ads: the overlay never shows.
    explicit VideoOverlay(DesktopAds* ads);

    View Current() const;
    // Closing the playing video early: it ends as skipped. False when none plays.
    bool Close();
    // How the last video ended, once its result was delivered.
    std::optional<engine::RewardedResult> LastResult() const { return m_Last; }

private:
    DesktopAds* m_Ads;
    std::optional<engine::RewardedResult> m_Last;
    engine::Connection m_Results;
};

}  // namespace frontend
