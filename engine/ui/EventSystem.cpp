/*
 * Turns touches into press, drag and click calls on UI components. ProcessInput passes touch
 * phases to the Pointer methods, which keep one record per pointer id. A press raycasts to the
 * topmost graphic, then FindHandler climbs from it to choose the press, click and drag components
 * that the record holds for the gesture. Raycasting goes through the shown canvases, then down
 * each object tree. Handlers may call back into this class and grow the record list, so records
 * are copied or looked up again around Send.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// A nested canvas is reached through its root's object tree, so listing it separately would test
// it twice.
bool IsRootCanvas(const Canvas& canvas) {
    for (const GameObject* o = canvas.GetGameObject().GetParent(); o; o = o->GetParent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

// Top-most raycast target in the subtree of `o`, whose parent resolved to `parent`.
Graphic* HitTest(const GameObject& o, const RectTransform::Space& parent, const glm::vec2& canvasSize,
                 const glm::vec2& point, bool canvasRoot) {
    // An inactive object hides its whole subtree.
    if (!o.IsActiveInHierarchy()) return nullptr;
    const RectTransform* rect = o.GetComponent<RectTransform>();
    const bool isCanvas = canvasRoot || o.GetComponent<Canvas>();
    RectTransform::Space space = parent;
    if (isCanvas) {
        // A canvas ignores its RectTransform and fills the whole canvas area, nested ones
        // included. An object with neither canvas nor rectangle hands its parent's space on to its
        // children.
        space = RectTransform::Space::Canvas(canvasSize);
    } else if (rect) {
        space = rect->Resolve(parent);
    }
    // Children are tried before their parent and the last child first, so the first match is the
    // topmost one. The parent's rectangle is not tested here, so a child sticking out of it can
    // still be hit.
    for (size_t i = o.GetChildCount(); i-- > 0;)
        if (Graphic* g = HitTest(*o.GetChild(i), space, canvasSize, point, false)) return g;
    if (!isCanvas && !rect) return nullptr;
    const auto& components = o.GetComponentList();
    for (size_t i = components.size(); i-- > 0;) {
        auto* g = CachedCast<Graphic>(components[i].get());
        if (g && g->IsActiveAndEnabled() && g->IsRaycastTarget() && !g->IsDestroyRequested() &&
            space.CanvasRect().Contains(point))
            return g;
    }
    return nullptr;
}

template <class Fn>
void Send(const Ref<Component>& target, Fn&& fn) {
    // The target is checked again at delivery, since an earlier handler in the same gesture may
    // have disabled it.
    if (Component* c = target.Get(); c && c->IsActiveAndEnabled())
        if (auto* h = CachedCast<PointerHandler>(c)) fn(*h);
}

}  // namespace

// Finds the nearest component, from `from` upwards, that handles at least one of the event bits.
// This is how a hit on a label inside a button reaches the button. A null start gives null.
Component* EventSystem::FindHandler(GameObject* from, uint32_t events) {
    for (GameObject* o = from; o; o = o->GetParent())
        for (const auto& c : o->GetComponentList()) {
            if (!c->IsActiveAndEnabled() || c->IsDestroyRequested()) continue;
            if (auto* h = CachedCast<PointerHandler>(c.get()); h && (h->GetHandledPointerEvents() & events))
                return c.get();
        }
    return nullptr;
}

EventSystem::RaycastResult EventSystem::Raycast(Canvas& canvas, const glm::vec2& screen) const {
    RaycastResult result;
    if (!canvas.IsActiveAndEnabled()) return result;
    glm::vec2 point;
    glm::vec2 size;
    if (canvas.GetRenderMode() == Canvas::RenderMode::WorldSpace) {
        if (!WorldCanvasPoint(canvas, screen, point, result.distance)) return result;
        size = canvas.GetCanvasSize();
    } else {
        const glm::vec2 screenSize(Screen::Width(), Screen::Height());
        // Pixels become canvas units: on a 540 x 960 screen with a 1080 x 1920 reference the scale
        // is 0.5, so (270, 480) becomes (540, 960).
        point = screen / canvas.GetScaleFactor(screenSize);
        size = canvas.GetCanvasSize(screenSize);
    }
    result.graphic = HitTest(canvas.GetGameObject(), RectTransform::Space::Canvas(size), size, point, true);
    if (result.graphic) {
        result.canvas = &canvas;
        result.canvasPoint = point;
    }
    return result;
}

// Where the camera's ray through `screen` meets the canvas's plane, in canvas units from its
// lower left corner (the canvas object sits at the rectangle's centre).
bool EventSystem::WorldCanvasPoint(const Canvas& canvas, const glm::vec2& screen, glm::vec2& point,
                                   float& distance) {
    const Camera* camera = canvas.GetWorldCamera() ? canvas.GetWorldCamera() : Camera::Main();
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(screen);
    // In the canvas's local space its plane is z = 0, which reduces the intersection to one
    // division. The direction takes w = 0 so that translation leaves it alone.
    const glm::mat4 toLocal = canvas.GetTransform().GetWorldToLocalMatrix();
    const glm::vec3 origin(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 direction(toLocal * glm::vec4(ray.direction, 0.0f));
    if (std::abs(direction.z) < 1e-9f) return false;  // the ray runs along the canvas
    // With origin z -10 and direction z 2, t is 5. The negated test below also rejects NaN.
    const float t = -origin.z / direction.z;
    if (!(t > 0.0f)) return false;  // behind the camera
    const glm::vec3 hit = origin + direction * t;
    // Local coordinates start at the centre, so half the size is added: a hit at (0, 0) on a 1080
    // x 1920 canvas becomes (540, 960).
    point = glm::vec2(hit) + canvas.GetCanvasSize() * 0.5f;
    distance = t * glm::length(ray.direction);  // the ray's parameter is the same in either space
    return std::isfinite(point.x) && std::isfinite(point.y);
}

const std::vector<Canvas*>& EventSystem::ShownCanvases() const {
    const World& world = World::Get();
    // The search through the world is repeated only when the component set version changes. Active
    // state and sort order can change without that, so the filter and sort below run on each call.
    if (world.ComponentSetVersion() != m_CanvasesVersion) {
        m_AllCanvases.clear();
        world.FindObjectsOfType<Canvas>(m_AllCanvases, true);
        std::erase_if(m_AllCanvases, [](Canvas* c) { return !IsRootCanvas(*c); });
        m_CanvasesVersion = world.ComponentSetVersion();
    }
    m_Canvases.clear();
    for (auto it = m_AllCanvases.rbegin(); it != m_AllCanvases.rend(); ++it)
        if (Canvas* c = *it; c->IsActiveAndEnabled() && !c->IsDestroyRequested()) m_Canvases.push_back(c);
    // Later canvases first, then a stable insertion sort (a handful of canvases, and no buffer to
    // allocate) keeps that order among equal sort orders.
    for (size_t i = 1; i < m_Canvases.size(); ++i) {
        Canvas* const c = m_Canvases[i];
        const int order = c->GetSortOrder();
        size_t j = i;
        // The strict comparison leaves equal orders in place. Canvases found as A (0), B (5), C
        // (0) are reversed to C, B, A and sorted to B, C, A.
        for (; j > 0 && m_Canvases[j - 1]->GetSortOrder() < order; --j) m_Canvases[j] = m_Canvases[j - 1];
        m_Canvases[j] = c;
    }
    return m_Canvases;
}

EventSystem::RaycastResult EventSystem::Raycast(const glm::vec2& screen) const {
    // Refreshes m_Canvases, which both loops below read.
    ShownCanvases();
    // Screen canvases lie over the world; among world canvases the nearest hit wins.
    RaycastResult nearest;
    for (Canvas* canvas : m_Canvases) {
        if (canvas->GetRenderMode() == Canvas::RenderMode::WorldSpace) continue;
        // The list runs from the highest sort order down, so the first screen canvas hit is the
        // one on top.
        if (RaycastResult r = Raycast(*canvas, screen)) return r;
    }
    for (Canvas* canvas : m_Canvases) {
        if (canvas->GetRenderMode() != Canvas::RenderMode::WorldSpace) continue;
        // At equal distance the earlier canvas stays, which is the one with the higher sort order.
        if (RaycastResult r = Raycast(*canvas, screen); r && (!nearest || r.distance < nearest.distance))
            nearest = r;
    }
    return nearest;
}

// Looks for a screen point in `area` where a tap would really reach `clickHandler`. The centre
// comes first, then spots around it, so a partly covered element can still be found. The result is
// empty when none of the spots reaches it.
std::optional<glm::vec2> EventSystem::TapPoint(const Rect& area, const Component& clickHandler) const {
    static constexpr std::array<glm::vec2, 7> kSpots{glm::vec2{0.5f, 0.5f}, {0.5f, 0.3f}, {0.5f, 0.7f},
                                                     {0.3f, 0.5f},          {0.7f, 0.5f}, {0.2f, 0.2f},
                                                     {0.8f, 0.8f}};
    for (const glm::vec2& spot : kSpots) {
        const glm::vec2 screen = area.min + area.size * spot;
        const RaycastResult hit = Raycast(screen);
        if (hit && FindHandler(&hit.graphic->GetGameObject(), kPointerClick) == &clickHandler) return screen;
    }
    return std::nullopt;
}

// Adds a record when the id is new, which can move the others: references from earlier calls must
// not be used after that. Release clears a record but leaves it listed for the next press with the
// same id.
EventSystem::Pointer& EventSystem::Get(int pointerId) {
    for (Pointer& p : m_Pointers)
        if (p.id == pointerId) return p;
    m_Pointers.push_back(Pointer{});
    m_Pointers.back().id = pointerId;
    return m_Pointers.back();
}

const EventSystem::Pointer* EventSystem::Find(int pointerId) const {
    for (const Pointer& p : m_Pointers)
        if (p.id == pointerId) return &p;
    return nullptr;
}

bool EventSystem::IsPressed(int pointerId) const {
    const Pointer* p = Find(pointerId);
    return p && p->down;
}

bool EventSystem::IsDragging(int pointerId) const {
    const Pointer* p = Find(pointerId);
    return p && p->dragging;
}

void EventSystem::PointerDown(const glm::vec2& screen, int pointerId) {
    // A second press without a release ends the first one, without a click, so its handler still
    // gets its pointer up.
    if (IsPressed(pointerId)) PointerCancel(pointerId);
    const RaycastResult hit = Raycast(screen);
    GameObject* target = hit.graphic ? &hit.graphic->GetGameObject() : nullptr;
    Pointer& p = Get(pointerId);
    p.down = true;
    p.dragging = false;
    p.clickable = true;
    p.pressPosition = p.lastPosition = screen;
    // The three roles are resolved separately, so a button in a scrolling list can take the press
    // and click while the list takes the drag.
    p.press = FindHandler(target, kPointerDown);
    p.click = FindHandler(target, kPointerClick);
    p.drag = FindHandler(target, kPointerDrag);
    const PointerEventData data{screen, glm::vec2(0.0f), screen, pointerId};
    const Ref<Component> press = p.press;  // the handler may add pointers, moving `p`
    Send(press, [&](PointerHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::PointerMove(const glm::vec2& screen, int pointerId) {
    Pointer* p = &Get(pointerId);
    if (!p->down) return;
    const PointerEventData data{screen, screen - p->lastPosition, p->pressPosition, pointerId};
    p->lastPosition = screen;
    // Distance is measured from the press point, so slow movement adds up. With a threshold of 10,
    // a press at (100, 100) moved to (106, 108) has gone exactly 10 and starts the drag.
    if (!p->dragging && p->drag && glm::length(screen - p->pressPosition) >= m_DragThreshold) {
        p->dragging = true;
        const Ref<Component> drag = p->drag, press = p->press;
        // A drag taken by another component ends the press and rules out the click. When one
        // component handles both, it keeps the press and can still be clicked.
        if (press && !(press == drag)) {
            p->clickable = false;
            // Cleared before sending, so Release does not deliver a second pointer up.
            p->press.Reset();
            Send(press, [&](PointerHandler& h) { h.OnPointerUp(data); });
        }
        Send(drag, [&](PointerHandler& h) { h.OnBeginDrag(data); });
        // The handlers above may have grown the list or cancelled this pointer. In the latter case
        // `dragging` is now false and OnDrag is skipped.
        p = &Get(pointerId);
    }
    if (p->dragging) {
        const Ref<Component> drag = p->drag;
        Send(drag, [&](PointerHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::PointerUp(const glm::vec2& screen, int pointerId) {
    Pointer& p = Get(pointerId);
    if (!p.down) return;
    if (screen != p.lastPosition) {
        PointerMove(screen, pointerId);  // the release point counts as the last move
    }
    // The move can relocate the record, hence the new lookup. If a handler cancelled the pointer
    // meanwhile, its targets are empty and Release sends nothing.
    Release(Get(pointerId), screen, true);
}

void EventSystem::PointerCancel(int pointerId) {
    Pointer& p = Get(pointerId);
    if (!p.down) return;
    // A cancel has no position of its own, so the last known one is reported.
    Release(p, p.lastPosition, false);
}

void EventSystem::Release(Pointer& p, const glm::vec2& screen, bool allowClick) {
    const PointerEventData data{screen, glm::vec2(0.0f), p.pressPosition, p.id};
    // Everything needed is copied and the record reset before the first handler runs. A handler
    // that calls back in then finds the pointer up, and `p` is not touched once the list may have
    // moved.
    const Ref<Component> press = p.press, click = p.click, drag = p.drag;
    const bool clickable = allowClick && p.clickable && static_cast<bool>(click);
    const bool dragging = p.dragging;
    p.down = p.dragging = p.clickable = false;
    p.press.Reset();
    p.click.Reset();
    p.drag.Reset();

    Send(press, [&](PointerHandler& h) { h.OnPointerUp(data); });
    if (clickable) {
        // A click needs the release to land on the same click handler as the press. The raycast
        // runs after OnPointerUp, so changes made by that handler count.
        const RaycastResult hit = Raycast(screen);
        Component* now = FindHandler(hit.graphic ? &hit.graphic->GetGameObject() : nullptr, kPointerClick);
        if (now && now == click.Get()) Send(click, [&](PointerHandler& h) { h.OnPointerClick(data); });
    }
    // The drag ends last, after pointer up and a possible click, and also when the pointer was
    // cancelled.
    if (dragging) Send(drag, [&](PointerHandler& h) { h.OnEndDrag(data); });
}

void EventSystem::ProcessInput() {
    for (int i = 0; i < Input::TouchCount(); ++i) {
        // The finger id serves as the pointer id, which keeps simultaneous touches in separate
        // records.
        const Touch& t = Input::GetTouch(i);
        switch (t.phase) {
            case TouchPhase::Began:
                PointerDown(t.position, t.fingerId);
                break;
            case TouchPhase::Moved:
                PointerMove(t.position, t.fingerId);
                break;
            // A resting finger sends nothing, so a drag handler hears only about movement.
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                PointerUp(t.position, t.fingerId);
                break;
            case TouchPhase::Canceled:
                PointerCancel(t.fingerId);
                break;
        }
    }
}

}  // namespace engine
