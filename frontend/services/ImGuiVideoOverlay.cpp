/*
 * Takes one snapshot of the overlay model per call and lays it out mostly by fractions of the
 * screen size, so the countdown and the bar agree within a frame, and passes a press on the close
 * button back to the model.
 */
#include "frontend/services/ImGuiVideoOverlay.h"

#include "frontend/services/VideoOverlay.h"
#include "imgui.h"

namespace frontend {

void ImGuiVideoOverlay::Draw(VideoOverlay& overlay, int width, int height) {
    const VideoOverlay::View view = overlay.Current();
    if (!view.Visible) return;
    const float w = float(width), h = float(height);
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(w, h));
    ImGui::SetNextWindowBgAlpha(0.92f);
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing;
    // Dear ImGui wants End for a Begin whatever Begin returns, so do not return between the two.
    ImGui::Begin("##video", nullptr, flags);
    ImGui::SetWindowFontScale(2.0f);
    // The close control in the top-right corner, as video players put it.
    const float closeSide = w * 0.12f;
    ImGui::SetCursorPos(ImVec2(w - closeSide - 12.0f, 12.0f));
    // `view` was taken earlier, so the rest of this frame still draws the video just closed.
    if (ImGui::Button("X", ImVec2(closeSide, closeSide))) overlay.Close();
    ImGui::SetCursorPos(ImVec2(w * 0.1f, h * 0.42f));
    ImGui::Text("Simulated video");
    ImGui::SetCursorPos(ImVec2(w * 0.1f, h * 0.48f));
    ImGui::Text("Reward in %d s", view.SecondsLeft);
    ImGui::SetCursorPos(ImVec2(w * 0.1f, h * 0.54f));
    // Height 0 picks the default bar height, and the empty text replaces the percentage.
    ImGui::ProgressBar(view.Progress, ImVec2(w * 0.8f, 0.0f), "");
    ImGui::SetCursorPos(ImVec2(w * 0.1f, h * 0.6f));
    ImGui::TextDisabled("Closing now gives no reward");
    ImGui::End();
}

}  // namespace frontend
