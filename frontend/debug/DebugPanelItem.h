#pragma once
// Where the debug panel drew one option in its last frame, for whoever drives the panel with the
// pointer (the scripted tour). A plain value; the panel rebuilds its list every frame it draws.
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/platform/DebugOptions.h"

namespace frontend {

struct DebugPanelItem {
    std::string Name;
    engine::DebugOptionKind Kind = engine::DebugOptionKind::Action;
    // The widget's rectangle in window coordinates (y down), its label included.
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};
    // Width of the widget's own frame from Min.x (a slider's track, a field's box), without the label.
    float FrameWidth = 0.0f;
    bool Visible = false;  // not scrolled or clipped away
    // The range the widget was drawn with (numeric options).
    std::optional<engine::DebugRange> Range;
};

}  // namespace frontend
