#pragma once
// A clickable UI element: click listeners, an interactable flag and the visual state the front
// end draws (normal, pressed, disabled). Owned by its GameObject; its hit area is the Graphic
// on the same object or on a child.
#include "engine/core/Component.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Button : public Component, public PointerHandler {
public:
    enum class State { Normal, Pressed, Disabled };

    ListenerList<> OnClick;

    bool IsInteractable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    State GetState() const;

    // Raises OnClick unless the button is not interactable or not active and enabled. True when raised.
    bool Click();

    uint32_t GetHandledPointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnDisable() override;

private:
    bool m_Interactable = true;
    bool m_Pressed = false;
};

}  // namespace engine
