/*
 * Gives a passing pizza its crust, with a collect sound when it can take one.
 */
#include "game/runner/track/CrustDoor.h"

#include "engine/core/GameObject.h"
#include "game/runner/food/PizzaBehaviour.h"
#include "game/services/AudioManager.h"

namespace game {

void CrustDoor::ProcessDoor(FoodBehaviour& food) {
    auto* pizza = food.GetGameObject().GetComponent<PizzaBehaviour>();
    if (!pizza) return;
    // Asked before GetCrust, because CrustSound is true only while the pizza has no crust.
    if (pizza->CrustSound())
        if (auto* audio = AudioManager::Instance()) audio->PlayCollectSound();
    pizza->GetCrust(m_IsThickCrust, false);
}

}  // namespace game
