/*
 * Builds screen elements as game objects with a RectTransform and adds images, texts and buttons
 * onto them. Element makes the object first, and the Add functions then work on the rect it
 * returns, so several components can share one object. The pointers returned are for further
 * set-up.
 */
#include "content/scenes/ui/UiBuilder.h"

#include <utility>

namespace content::ui {

engine::RectTransform* Element(std::string_view name, engine::GameObject& parent, const Layout& layout) {
    engine::GameObject* object = engine::GameObject::Create(std::string(name), &parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(layout.anchorMin, layout.anchorMax);
    rect->SetPivot(layout.pivot);
    rect->SetAnchoredPosition(layout.position);
    rect->SetSizeDelta(layout.size);
    return rect;
}

engine::Image* AddImage(engine::RectTransform& rect, std::string sprite, glm::vec4 color, bool raycast) {
    auto* image = rect.GetGameObject().AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Text* AddText(engine::RectTransform& rect, std::string text, float fontSize,
                      engine::Text::Alignment alignment) {
    auto* label = rect.GetGameObject().AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    // A label must not take the pointer from the button it is drawn on.
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* AddButton(engine::RectTransform& rect, std::function<void()> onClick) {
    auto* button = rect.GetGameObject().AddComponent<engine::Button>();
    // Calling an empty std::function throws std::bad_function_call, so a button given none gets no
    // listener.
    if (onClick) button->OnClick.AddListener(std::move(onClick));
    return button;
}

engine::Button* AddLabelledButton(engine::RectTransform& rect, std::string sprite, std::string label,
                                  float fontSize, std::function<void()> onClick) {
    AddImage(rect, std::move(sprite));
    engine::Button* button = AddButton(rect, std::move(onClick));
    // The label is a stretched child object, so the image and button stay together on the rect
    // itself and the text follows its size.
    AddText(*Element("Label", rect.GetGameObject(), Stretch()), std::move(label), fontSize);
    return button;
}

}  // namespace content::ui
