#pragma once
// What the scripted tour works through: the app's pointer, keys and text as a person would use
// them (window coordinates, y down, like the mouse), its screenshots, and what the overlays show.
// The app implements it with real window events; tests with the pointer path alone. Not owned by
// the tour, which must not outlive it.
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "frontend/debug/DebugPanelItem.h"

namespace frontend {

enum class TourKey { DebugPanel, Enter };

class TourHost {
public:
    virtual ~TourHost() = default;

    // The pointer goes over a point without a button down (a mouse does, a finger cannot).
    virtual void Hover(glm::vec2 at) = 0;
    virtual void Press(glm::vec2 at) = 0;
    virtual void Move(glm::vec2 at) = 0;
    virtual void Release(glm::vec2 at) = 0;
    virtual void Key(TourKey key, bool down) = 0;
    virtual void Type(std::string_view text) = 0;
    // A picture of the frame about to be drawn, named without its extension.
    virtual void Shoot(std::string_view name) = 0;
    // A line for whoever watches the run.
    virtual void Note(std::string_view line) = 0;

    // Drawable pixels per window coordinate.
    virtual float PixelRatio() const = 0;
    virtual glm::vec2 WindowSize() const = 0;
    virtual bool VideoShowing() const = 0;
    virtual bool DebugPanelOpen() const = 0;
    // Where the debug panel drew its options in the last frame; empty while it is closed.
    virtual const std::vector<DebugPanelItem>& DebugPanelItems() const = 0;
};

}  // namespace frontend
