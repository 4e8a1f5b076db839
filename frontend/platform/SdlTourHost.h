#pragma once
// The scripted tour's hands in the real window: the system pointer is warped where the tour points
// (so overlays that poll it see it there) and mouse, key and text events are queued into SDL's
// event queue, which the app then reads like any others. Holds the window and the overlays it was
// given, both of which must outlive it, and the names of the shots asked for this frame.
#include <string>
#include <vector>

#include "frontend/app/TourHost.h"

namespace frontend {

class ImGuiOverlays;
class SdlWindow;

class SdlTourHost final : public TourHost {
public:
    // Null overlays: no video or debug panel to see.
    SdlTourHost(SdlWindow& window, const ImGuiOverlays* overlays);

    void Hover(glm::vec2 at) override;
    void Press(glm::vec2 at) override;
    void Move(glm::vec2 at) override;
    void Release(glm::vec2 at) override;
    void Key(TourKey key, bool down) override;
    void Type(std::string_view text) override;
    void Shoot(std::string_view name) override;
    void Note(std::string_view line) override;

    float PixelRatio() const override;
    glm::vec2 WindowSize() const override;
    bool VideoShowing() const override;
    bool DebugPanelOpen() const override;
    const std::vector<DebugPanelItem>& DebugPanelItems() const override;

    // The shots asked for since the last call, in order.
    std::vector<std::string> TakeShots();

private:
    void Mouse(unsigned type, glm::vec2 at);

    SdlWindow& m_Window;
    const ImGuiOverlays* m_Overlays;
    std::vector<std::string> m_Shots;
    glm::vec2 m_Last{0.0f};
    std::vector<DebugPanelItem> m_NoItems;
};

}  // namespace frontend
