#pragma once
// On the police figure's animated object, beside its Animator; dies with it. The engine has no
// animation events, so this stands in for the catch animation's call: once per visit of
// CatchState, when its normalized time reaches DestroyDonutTime, DestroyDonut runs.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class PoliceAnimatorBehaviour : public engine::Component {
public:
    // Set on the scene object: the state the catch animation plays in and the point of it
    // (normalized time, 1 = the end of its first pass) where the call falls.
    std::string CatchState = "Get";
    float DestroyDonutTime = 1.0f;

    // Shrinks away a pizza item held under this object, if there is one; the police catches only
    // the other kinds, so a caught item stays in its grip.
    void DestroyDonut();

    static constexpr float kShrinkSeconds = 0.1f;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Animator> m_Animator;
    bool m_CalledThisVisit = false;
};

}  // namespace game
