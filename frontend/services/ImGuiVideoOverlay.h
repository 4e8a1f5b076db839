#pragma once
// Draws the playing simulated video as a full-screen Dear ImGui window: a countdown, a progress
// bar and a close control. Stateless; the overlay model decides what shows.
namespace frontend {

class VideoOverlay;

class ImGuiVideoOverlay {
public:
    // Between the layer's BeginFrame and EndFrame; nothing when no video plays.
    static void Draw(VideoOverlay& overlay, int width, int height);
};

}  // namespace frontend
