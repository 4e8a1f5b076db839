#pragma once
// Draws the debug-options registry as a Dear ImGui window, one collapsible section per category,
// each option by its kind. Keeps the open flag and where it drew each option last; the registry is
// read afresh every frame.
#include <vector>

#include "frontend/debug/DebugPanelItem.h"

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
    // The options as drawn in the last frame the panel was open; empty while closed.
    const std::vector<DebugPanelItem>& Drawn() const { return m_Drawn; }

private:
    bool m_Open = false;
    std::vector<DebugPanelItem> m_Drawn;
};

}  // namespace frontend
