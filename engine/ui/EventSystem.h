#pragma once
// Routes pointer input, in screen pixels, to the UI. Owned by whoever feeds the input (the front
// end, a test); remembers each pointer's press between calls. Handlers are held as Refs, so one
// destroyed or disabled mid-press is simply dropped.
//
// Hit-testing: active root canvases in screen space, highest sort order first (ties: the later
// canvas); inside one, the element drawn last is on top (children after their parent, later
// siblings after earlier ones). Only active, enabled Graphics with raycast target on and a
// RectTransform (or on the canvas object) are hit; colour is ignored. World-space canvases lie
// under every screen canvas: the ray from the canvas's camera (the main one when it names none)
// through the pointer meets the canvas's plane, and the nearest canvas hit wins.
//
// Routing: each kind of event goes to the nearest handler of that kind on the hit object or its
// parents. Down goes to the press handler; once the pointer has moved DragThreshold pixels from
// where it went down, the drag handler gets BeginDrag then Drag on every move, and if it is not
// the press handler, the press handler gets Up and the click is off. On release: Up to the press
// handler, Click when the click handler under the pointer is the one pressed, then EndDrag.
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class EventSystem {
public:
    struct RaycastResult {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        glm::vec2 canvasPoint{0.0f};
        float distance = 0.0f;  // from the camera, for a world-space canvas
        explicit operator bool() const { return graphic != nullptr; }
    };

    RaycastResult Raycast(const glm::vec2& screen) const;
    RaycastResult Raycast(Canvas& canvas, const glm::vec2& screen) const;
    // The shown root canvases, screen and world, in the order taps try them: the highest sort order
    // first, the later canvas first among equals. Valid until the next call.
    const std::vector<Canvas*>& ShownCanvases() const;
    bool IsPointerOverUi(const glm::vec2& screen) const { return static_cast<bool>(Raycast(screen)); }
    // A point of `area` (screen pixels) where a tap reaches `clickHandler`: the middle first, then
    // spots around it, so a label or a badge on top still passes the tap on. None when covered.
    std::optional<glm::vec2> TapPoint(const Rect& area, const Component& clickHandler) const;

    void PointerDown(const glm::vec2& screen, int pointerId = 0);
    void PointerMove(const glm::vec2& screen, int pointerId = 0);
    void PointerUp(const glm::vec2& screen, int pointerId = 0);
    // The press ends without a click (a touch taken by the system).
    void PointerCancel(int pointerId = 0);
    // Feeds this frame's touches from engine::Input; call it from inside a frame (an Update).
    void ProcessInput();

    bool IsPressed(int pointerId = 0) const;
    bool IsDragging(int pointerId = 0) const;
    float GetDragThreshold() const { return m_DragThreshold; }
    void SetDragThreshold(float pixels) { m_DragThreshold = pixels < 0.0f ? 0.0f : pixels; }

    // The nearest component on `from` or its parents that handles `events` (a PointerEvents bit).
    static Component* FindHandler(GameObject* from, uint32_t events);

private:
    static bool WorldCanvasPoint(const Canvas& canvas, const glm::vec2& screen, glm::vec2& point,
                                 float& distance);

    struct Pointer {
        int id = 0;
        bool down = false;
        bool dragging = false;
        bool clickable = false;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
        Ref<Component> press;
        Ref<Component> click;
        Ref<Component> drag;
    };

    Pointer& Get(int pointerId);
    const Pointer* Find(int pointerId) const;
    void Release(Pointer& p, const glm::vec2& screen, bool allowClick);

    std::vector<Pointer> m_Pointers;
    // Every root canvas of the world as of m_CanvasesVersion, in creation order; which of them
    // are shown is read at each raycast.
    mutable std::vector<Canvas*> m_AllCanvases;
    mutable uint64_t m_CanvasesVersion = 0;
    mutable std::vector<Canvas*> m_Canvases;
    float m_DragThreshold = 10.0f;
};

}  // namespace engine
