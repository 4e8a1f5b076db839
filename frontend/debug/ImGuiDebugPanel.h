#pragma once
// Draws the debug-options registry as a Dear ImGui window, one collapsible section per category,
// each option by its kind. Keeps only the open flag; the registry is read afresh every frame.
namespace engine {
class HeadlessDebugOptions;
}

namespace frontend {

class ImGuiDebugPanel {
public:
    void Toggle() { m_Open = !m_Open; }
    bool IsOpen() const { return m_Open; }
    // Between the layer's BeginFrame and EndFrame; nothing when closed.
    void Draw(engine::HeadlessDebugOptions& options, int width, int height);

private:
    bool m_Open = false;
};

}  // namespace frontend
