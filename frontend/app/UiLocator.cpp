/*
 * Resolves a path of names to one object, then answers from that object's layout, text or hit
 * test. Find, Text and CoverOf all start at FindObject, so they agree on which element a path
 * means. Layout rectangles are in canvas units with y up; they are scaled to pixels for the hit
 * test, and Find flips its results to y down.
 */
#include "frontend/app/UiLocator.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace frontend {
namespace {

// Depth first, the object before its children. An inactive object hides its whole branch, while a
// disabled text is passed over and the search goes on below it.
engine::Text* FirstText(engine::GameObject& object) {
    if (!object.IsActiveInHierarchy()) return nullptr;
    if (auto* text = object.GetComponent<engine::Text>(); text && text->IsEnabled()) return text;
    for (size_t i = 0; i < object.GetChildCount(); ++i)
        if (engine::Text* text = FirstText(*object.GetChild(i))) return text;
    return nullptr;
}

}  // namespace

engine::GameObject* UiLocator::FindObject(Path path) const {
    if (path.empty()) return nullptr;
    // The first canvas holding the whole path wins; a partial match falls through to the next
    // canvas.
    for (engine::Canvas* canvas : m_HitTest.ShownCanvases()) {
        if (canvas->GetRenderMode() == engine::Canvas::RenderMode::WorldSpace) continue;
        engine::GameObject* at = &canvas->GetGameObject();
        for (std::string_view name : path) {
            at = at->FindActiveInChildren(name);
            if (!at) break;
        }
        if (at) return at;
    }
    return nullptr;
}

std::optional<UiLocator::Target> UiLocator::Find(Path path) const {
    engine::GameObject* object = FindObject(path);
    if (!object) return std::nullopt;
    const auto* rect = object->GetComponent<engine::RectTransform>();
    const auto* canvas = object->GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas) return std::nullopt;
    const float scale = canvas->GetScaleFactor();
    const engine::Rect area = rect->GetWorldRect(canvas->GetCanvasSize());
    const float height = float(engine::Screen::Height());

    Target target;
    // The upper edge becomes the minimum: with height 1000, scale 2 and an area from y 100 to 150,
    // this gives (500 - 150) * 2 = 700.
    target.rect.min = glm::vec2(area.min.x, height / scale - area.Max().y) * scale;
    target.rect.size = area.size * scale;
    if (const auto* button = object->GetComponent<engine::Button>())
        target.interactable = button->IsInteractable() && button->IsActiveAndEnabled();

    engine::Component* handler = engine::EventSystem::FindHandler(object, engine::kPointerClick);
    if (!handler) return target;
    // The engine reads y up; the mouse reports y down.
    if (const auto screen = m_HitTest.TapPoint(engine::Rect{area.min * scale, area.size * scale}, *handler))
        target.tapPoint = glm::vec2(screen->x, height - screen->y);
    return target;
}

engine::GameObject* UiLocator::CoverOf(Path path) const {
    engine::GameObject* object = FindObject(path);
    const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    const auto* canvas = object ? object->GetComponentInParent<engine::Canvas>() : nullptr;
    if (!rect || !canvas) return nullptr;
    const engine::Rect area = rect->GetWorldRect(canvas->GetCanvasSize());
    // Probes the middle only, in y-up pixels without a flip, as the hit test uses the engine's
    // axes.
    const auto hit = m_HitTest.Raycast((area.min + area.size * 0.5f) * canvas->GetScaleFactor());
    return hit ? &hit.graphic->GetGameObject() : nullptr;
}

std::optional<std::string> UiLocator::Text(Path path) const {
    engine::GameObject* object = FindObject(path);
    engine::Text* text = object ? FirstText(*object) : nullptr;
    if (!text) return std::nullopt;
    return std::string(text->GetText());
}

}  // namespace frontend
