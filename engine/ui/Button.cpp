/*
 * Tracks a pressed flag that pointer down sets and that pointer up, disabling or losing
 * interactability clears; GetState derives the visual state from it.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    m_Interactable = interactable;
    if (!interactable) m_Pressed = false;
}

Button::State Button::GetState() const {
    if (!m_Interactable) return State::Disabled;
    return m_Pressed ? State::Pressed : State::Normal;
}

bool Button::Click() {
    if (!m_Interactable || !IsActiveAndEnabled()) return false;
    OnClick.Invoke();
    return true;
}

void Button::OnPointerDown(const PointerEventData&) {
    if (m_Interactable) m_Pressed = true;
}

void Button::OnPointerUp(const PointerEventData&) {
    m_Pressed = false;
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::OnDisable() {
    // EventSystem skips disabled components, so the pointer up that would clear the flag may not
    // arrive.
    m_Pressed = false;
}

}  // namespace engine
