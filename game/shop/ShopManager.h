#pragma once
// The shop's catalogue keeper and preview stand. One scene component; it is the Instance from its
// creation until it is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ShopManager : public engine::Component {
public:
    // The live manager, or nullptr when there is none.
    static ShopManager* Instance();

    // The shop screen is open; the runner does not move meanwhile.
    bool IsShopOpen() const { return m_IsShopOpen; }
    void SetIsShopOpen(bool open) { m_IsShopOpen = open; }

protected:
    void Awake() override;
    void OnDestroy() override;

    bool m_IsShopOpen = false;
};

}  // namespace game
