#pragma once
// A thief's hand that tracks the front of the runner's stack and grabs the first item touching
// its grab volume; a component of the level object, dying with it (and the item in its grip).
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/core/Events.h"

namespace engine {
class GameObject;
class TriggerVolume;
}  // namespace engine

namespace game {

class PlayerBehaviour;

class StealerHand : public engine::Component {
public:
    // Set on the scene object: the grip a stolen item is attached to, and the hand's own grab
    // volume (tagged "Hand").
    engine::Ref<engine::GameObject> m_Target;
    engine::Ref<engine::TriggerVolume> m_Collider;
    // Tracking rule: false follows the stack's front x up to m_ClampX; true sweeps as the
    // runner approaches.
    bool m_RightSided = false;
    // The hand's sideways limit.
    float m_ClampX = 0.0f;

    bool GotPizza() const { return m_GotPizza; }

    // Half-width of the band ahead of the hand in which a right-sided hand closes in on the
    // stack; beyond it, one sweep leg per kSweepLeg units of distance.
    static constexpr float kNearBand = 3.0f;
    static constexpr float kSweepLeg = 5.0f;
    static constexpr float kNearFollow = 0.1f;
    static constexpr float kSweepEndX = 1.0f;
    // Where a right-sided hand stands, given its current x, the target and u = hand z - target z.
    static float RightSidedX(float currentX, float targetX, float u, float clampX);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnPizzaStolen(const FoodStolenData& data);
    void GetPizza();

    engine::Ref<PlayerBehaviour> m_Player;
    bool m_GotPizza = false;
    // The position last written and the transform's change stamp just after. While the stamp
    // stands (nothing moved the hand or what carries it), the same position again changes nothing.
    bool m_HasWritten = false;
    glm::vec3 m_WrittenPosition{0.0f};
    uint64_t m_WrittenStamp = 0;
    engine::Connection m_StolenConnection;
};

}  // namespace game
