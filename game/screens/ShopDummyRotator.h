#pragma once
// The invisible drag area over the shop's preview: holding it stops the turntable, dragging turns
// it. A component on its UI element; it keeps no references.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace game {

class ShopDummyRotator : public engine::Component, public engine::PointerHandler {
public:
    static constexpr float kDegreesPerPixel = -0.5f;

    uint32_t GetHandledPointerEvents() const override {
        return engine::kPointerDown | engine::kPointerUp | engine::kPointerDrag;
    }
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
};

}  // namespace game
