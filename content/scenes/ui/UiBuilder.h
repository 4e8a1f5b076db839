#pragma once
// Helpers the scene builders lay the screen interface out with, in canvas units of the 1080 x 1920
// reference canvas. Every element they create belongs to the parent it is made under.
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

inline constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};
inline constexpr glm::vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};
inline constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Where an element sits in its parent.
struct Layout {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

// Fills the parent.
constexpr Layout Stretch() {
    return Layout{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
}
// A fixed size at one anchor point of the parent.
constexpr Layout At(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    return Layout{anchor, anchor, pivot, position, size};
}
// Centred on a point given as a fraction of the parent.
constexpr Layout Centered(glm::vec2 anchor, glm::vec2 size) {
    return Layout{anchor, anchor, {0.5f, 0.5f}, {0.0f, 0.0f}, size};
}

engine::RectTransform* Element(std::string_view name, engine::GameObject& parent, const Layout& layout);
engine::Image* AddImage(engine::RectTransform& rect, std::string sprite, glm::vec4 color = kWhite,
                        bool raycast = true);
engine::Text* AddText(engine::RectTransform& rect, std::string text, float fontSize,
                      engine::Text::Alignment alignment = engine::Text::Alignment::MiddleCenter);
// A button calling `onClick`; the caller makes sure what it captures is checked alive.
engine::Button* AddButton(engine::RectTransform& rect, std::function<void()> onClick = {});

// A button that calls `handler` on `target`, if it is still there when clicked.
template <class T>
engine::Button* AddButton(engine::RectTransform& rect, T& target, void (T::*handler)()) {
    return AddButton(rect, [ref = engine::Ref<T>(&target), handler] {
        if (T* live = ref.Get()) (live->*handler)();
    });
}

// A button with its image and a centred label.
engine::Button* AddLabelledButton(engine::RectTransform& rect, std::string sprite, std::string label,
                                  float fontSize, std::function<void()> onClick = {});

// A full-screen panel, hidden until its state comes.
template <class Panel>
Panel* AddPanel(std::string_view name, engine::GameObject& canvas) {
    engine::GameObject& object = Element(name, canvas, Stretch())->GetGameObject();
    object.SetActive(false);
    return object.AddComponent<Panel>();
}

}  // namespace content::ui
