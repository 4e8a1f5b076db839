#pragma once
// Finds the screen interface's elements as a person sees them: by the names the screens give them
// (a path, each name looked up under the one before it) among the shown screen canvases, with
// their rectangle in drawable pixels (y down, as the mouse reports) worked out the way the frame
// collector lays them out, and a point where a tap reaches the element's own button, as the event
// system hit-tests it. Reads the scene at each call and keeps only its hit-test caches.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
}

namespace frontend {

class UiLocator {
public:
    using Path = std::span<const std::string_view>;

    struct Target {
        engine::Rect rect;  // drawable pixels, top-left origin, y down
        // Where a tap reaches the element's click handler; none when it has none or it is covered.
        std::optional<glm::vec2> tapPoint;
        // False for a button that takes no clicks now.
        bool interactable = true;
    };

    // Shown elements only (active in the hierarchy, under an active screen-space root canvas).
    std::optional<Target> Find(Path path) const;
    // The string of the first text on the element or under it.
    std::optional<std::string> Text(Path path) const;
    engine::GameObject* FindObject(Path path) const;
    // What a tap at the middle of the element reaches instead of it (the topmost raycast target);
    // none when it is not shown or nothing is there.
    engine::GameObject* CoverOf(Path path) const;

private:
    engine::EventSystem m_HitTest;  // its canvas order and raycasts; it routes no pointer
};

}  // namespace frontend
