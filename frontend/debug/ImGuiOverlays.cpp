/*
 * Stands between the window's events and the game. Takes passes each event to ImGui, then tests
 * F1, the video and the corner gesture in that order, and otherwise returns ImGui's answer. Draw
 * puts the video and the panel into one ImGui frame. Toggling and drawing the panel both check
 * that the installed registry is the type it can draw.
 */
#include "frontend/debug/ImGuiOverlays.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/HeadlessDebugOptions.h"
#include "engine/platform/Services.h"
#include "frontend/debug/ImGuiLayer.h"
#include "frontend/platform/SdlWindow.h"
#include "frontend/services/ImGuiVideoOverlay.h"

namespace frontend {
namespace {

bool IsPointer(Uint32 type) {
    return type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEMOTION ||
           type == SDL_MOUSEWHEEL || type == SDL_FINGERDOWN || type == SDL_FINGERUP ||
           type == SDL_FINGERMOTION;
}

}  // namespace

ImGuiOverlays::ImGuiOverlays(SdlWindow& window, DesktopAds* ads) : m_Window(window), m_Video(ads) {
    // The window's GL context must be current here. Init's result can be dropped, since Draw asks
    // the layer itself whether it is live.
    m_Layer.Init(window.Handle(), SDL_GL_GetCurrentContext());
}

void ImGuiOverlays::TogglePanel() {
    if (!dynamic_cast<engine::HeadlessDebugOptions*>(&engine::Services::DebugOptions())) {
        engine::Debug::LogWarning(
            "The debug panel draws the built-in options registry only; another is installed");
        return;
    }
    m_Panel.Toggle();
}

bool ImGuiOverlays::Takes(const SDL_Event& event) {
    const bool imgui = m_Layer.Handle(event);
    // Repeats are skipped, so holding F1 toggles the panel once.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && !event.key.repeat) {
        TogglePanel();
        return true;
    }
    // The video covers the whole screen: nothing under it, not even the corner, sees a touch.
    if (IsPointer(event.type) && m_Video.Current().Visible) return true;
    int width = 0, height = 0;
    SDL_GetWindowSize(m_Window.Handle(), &width, &height);
    // Each kind's copies of the other are skipped, so one tap counts once.
    bool cornerSeries = false;
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.which != SDL_TOUCH_MOUSEID)
        cornerSeries = m_CornerTap.Press(float(event.button.x), float(event.button.y), width, height,
                                         event.button.timestamp);
    // Finger positions are fractions of the window, scaled here to the mouse's units: 0.95 on a
    // width of 400 gives 380.
    if (event.type == SDL_FINGERDOWN && event.tfinger.touchId != SDL_MOUSE_TOUCHID)
        cornerSeries = m_CornerTap.Press(event.tfinger.x * float(width), event.tfinger.y * float(height),
                                         width, height, event.tfinger.timestamp);
    // Only the press that completes the series is withheld here; the earlier taps get ImGui's
    // answer.
    if (cornerSeries) {
        TogglePanel();
        return true;
    }
    return imgui;
}

void ImGuiOverlays::Draw() {
    if (!m_Layer.IsLive()) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(m_Window.Handle(), &width, &height);
    m_Layer.BeginFrame();
    ImGuiVideoOverlay::Draw(m_Video, width, height);
    // Closed, it still forgets where it drew its options.
    if (auto* options = dynamic_cast<engine::HeadlessDebugOptions*>(&engine::Services::DebugOptions()))
        m_Panel.Draw(*options, width, height);
    m_Layer.EndFrame();
}

}  // namespace frontend
