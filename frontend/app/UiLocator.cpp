#include "frontend/app/UiLocator.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace frontend {
namespace {

bool IsRootCanvas(const engine::Canvas& canvas) {
    for (const engine::GameObject* o = canvas.GetGameObject().GetParent(); o; o = o->GetParent())
        if (o->GetComponent<engine::Canvas>()) return false;
    return true;
}

// The shown screen canvases, top-most first, as taps reach them.
std::vector<engine::Canvas*> ScreenCanvases() {
    std::vector<engine::Canvas*> canvases;
    engine::World::Get().FindObjectsOfType<engine::Canvas>(canvases);
    std::erase_if(canvases, [](engine::Canvas* c) {
        return !IsRootCanvas(*c) || c->GetRenderMode() == engine::Canvas::RenderMode::WorldSpace;
    });
    std::reverse(canvases.begin(), canvases.end());
    std::stable_sort(canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
        return a->GetSortOrder() > b->GetSortOrder();
    });
    return canvases;
}

engine::Text* FirstText(engine::GameObject& object) {
    if (!object.IsActiveInHierarchy()) return nullptr;
    if (auto* text = object.GetComponent<engine::Text>(); text && text->IsEnabled()) return text;
    for (size_t i = 0; i < object.GetChildCount(); ++i)
        if (engine::Text* text = FirstText(*object.GetChild(i))) return text;
    return nullptr;
}

}  // namespace

engine::GameObject* UiLocator::FindObject(Path path) {
    if (path.empty()) return nullptr;
    for (engine::Canvas* canvas : ScreenCanvases()) {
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

std::optional<std::string> UiLocator::Text(Path path) const {
    engine::GameObject* object = FindObject(path);
    engine::Text* text = object ? FirstText(*object) : nullptr;
    if (!text) return std::nullopt;
    return std::string(text->GetText());
}

}  // namespace frontend
