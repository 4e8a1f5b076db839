#pragma once
// The app's Dear ImGui overlays over the game: the simulated video and the debug-options panel
// (F1, or three quick taps in the top-right corner). Sees every window event first and keeps
// what is its own. One per window, destroyed before the window.
#include <memory>
#include <vector>

#include "frontend/debug/CornerTap.h"
#include "frontend/debug/ImGuiDebugPanel.h"
#include "frontend/debug/ImGuiLayer.h"
#include "frontend/services/VideoOverlay.h"

union SDL_Event;

namespace frontend {

class DesktopAds;
class SdlWindow;

class ImGuiOverlays {
public:
    // Null ads: no video overlay.
    ImGuiOverlays(SdlWindow& window, DesktopAds* ads);

    // True when the event is the overlays' (the game must not see it).
    bool Takes(const SDL_Event& event);
    // After the game's picture, before the swap.
    void Draw();

    // For whoever drives the app with the pointer: what is up, and where the panel drew its options.
    bool VideoShowing() const { return m_Video.Current().Visible; }
    bool PanelOpen() const { return m_Panel.IsOpen(); }
    const std::vector<DebugPanelItem>& PanelItems() const { return m_Panel.Drawn(); }

private:
    void TogglePanel();

    SdlWindow& m_Window;
    ImGuiLayer m_Layer;
    ImGuiDebugPanel m_Panel;
    VideoOverlay m_Video;
    CornerTap m_CornerTap;
};

}  // namespace frontend
