/*
 * Moves a hand sideways to follow the runner's target position until an item touches its grab
 * volume, then takes that item and triggers the grab animation. Start finds the runner, Update
 * does the tracking, and the food-stolen event, connected while the component is enabled, leads
 * through OnPizzaStolen to GetPizza. m_GotPizza ends both the tracking and further grabs, and
 * nothing here clears it.
 */
#include "game/runner/track/StealerHand.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Animator.h"
#include "game/core/EventManager.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/runner/food/FoodBehaviour.h"

namespace game {

namespace {

// The scene's runner: the game manager does not hold it, so it is looked up among the scene's
// components.
PlayerBehaviour* FindRunner() {
    return engine::World::Get().FindObjectOfType<PlayerBehaviour>();
}

}  // namespace

// Within kNearBand each call closes a tenth of the gap: from 0 towards 1 it gives 0.1, then 0.19.
// Farther out u sets the place, not currentX. With clampX 2 and u 7, one whole leg is done and 2
// units remain; leg 1 is odd, so the phase is 1 - 0.4 = 0.6 and x = -2 + 3 * 0.6 = -0.2.
float StealerHand::RightSidedX(float currentX, float targetX, float u, float clampX) {
    float x = 0.0f;
    if (u > -kNearBand && u < kNearBand) {
        x = glm::mix(currentX, targetX, kNearFollow);
    } else {
        // Truncated division: the remainder keeps the sign of u, and every other leg runs back.
        const float legs = std::trunc(u / kSweepLeg);
        const float rest = std::fmod(u, kSweepLeg);
        const bool evenLeg = std::fmod(legs, 2.0f) == 0.0f;
        const float phase = evenLeg ? rest / kSweepLeg : 1.0f - rest / kSweepLeg;
        x = glm::mix(-clampX, kSweepEndX, glm::clamp(phase, 0.0f, 1.0f));
    }
    // Matters for the near follow, where the target itself may lie beyond -clampX.
    return std::max(x, -clampX);
}

void StealerHand::OnEnable() {
    m_StolenConnection =
        EventManager::FoodStolenEvent().Connect([this](FoodStolenData data) { OnPizzaStolen(data); });
}

void StealerHand::OnDisable() {
    m_StolenConnection.Disconnect();
}

void StealerHand::Start() {
    m_Player = FindRunner();
    if (!m_Player)
        engine::Debug::LogError("StealerHand '" + GetGameObject().GetName() + "': no runner to follow");
    if (!m_Collider)
        engine::Debug::LogError("StealerHand '" + GetGameObject().GetName() + "' has no grab volume");
}

void StealerHand::Update() {
    if (m_GotPizza) return;
    const PlayerBehaviour* player = m_Player.Get();
    if (!player) return;
    const glm::vec3 target = player->GetTargetPosition();
    engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.GetPosition();
    position.x = m_RightSided ? RightSidedX(position.x, target.x, position.z - target.z, m_ClampX)
                              : std::min(target.x, m_ClampX);
    // Bits, not values: a zero of the other sign is another position to write.
    if (m_HasWritten && transform.GetWorldChangeStamp() == m_WrittenStamp &&
        std::memcmp(&position, &m_WrittenPosition, sizeof position) == 0)
        return;
    transform.SetPosition(position);
    m_HasWritten = true;
    m_WrittenPosition = position;
    // Read after the write, so the hand's own move does not count as an outside change.
    m_WrittenStamp = transform.GetWorldChangeStamp();
}

void StealerHand::OnPizzaStolen(const FoodStolenData& data) {
    // The event is shared, so a theft at some other volume is dropped here.
    if (m_GotPizza || !m_Collider || !(data.Trigger == m_Collider)) return;
    FoodBehaviour* food = data.PizzaBehaviour.Get();
    if (!food) return;
    // Raised before GetStolen, so a theft event arriving during that call is ignored.
    m_GotPizza = true;
    engine::Transform* grip = m_Target ? &m_Target->GetTransform() : nullptr;
    if (!grip) {
        engine::Debug::LogError("StealerHand '" + GetGameObject().GetName() +
                                "' has no grip; the item is held by the hand itself");
        grip = &GetTransform();
    }
    food->GetStolen(*grip);
    GetPizza();
}

void StealerHand::GetPizza() {
    m_GotPizza = true;
    if (engine::Animator* animator = GetGameObject().GetComponentInChildren<engine::Animator>())
        animator->SetTrigger("Get");
    else
        engine::Debug::LogError("StealerHand '" + GetGameObject().GetName() + "' has no animator");
}

}  // namespace game
