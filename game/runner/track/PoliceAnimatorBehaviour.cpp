/*
 * Watches an animator each frame and triggers DestroyDonut once per visit to a given state. Update
 * keeps the once-only rule through m_CalledThisVisit, and DestroyDonut then shrinks and destroys a
 * held pizza item.
 */
#include "game/runner/track/PoliceAnimatorBehaviour.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tweens.h"
#include "game/runner/food/FoodBehaviour.h"

namespace game {

void PoliceAnimatorBehaviour::Awake() {
    m_Animator = GetGameObject().GetComponent<engine::Animator>();
    if (!m_Animator)
        engine::Debug::LogError("PoliceAnimatorBehaviour '" + GetGameObject().GetName() +
                                "' has no animator beside it; the catch never calls DestroyDonut");
}

// The animator enters a state in its after-frame step, so a visit is seen from the next frame on.
void PoliceAnimatorBehaviour::Update() {
    const engine::Animator* animator = m_Animator.Get();
    if (!animator) return;
    if (!animator->IsInState(CatchState)) {
        // Leaving the state rearms the call for the next visit, even if this one ended before the
        // time was reached.
        m_CalledThisVisit = false;
        return;
    }
    // Compared with a threshold because frames rarely land on the exact time: with 1.0, frames at
    // 0.98 and 1.03 trigger on the second.
    if (m_CalledThisVisit || animator->GetNormalizedTime() < DestroyDonutTime) return;
    m_CalledThisVisit = true;
    DestroyDonut();
}

void PoliceAnimatorBehaviour::DestroyDonut() {
    std::vector<FoodBehaviour*> held;
    GetGameObject().GetComponentsInChildren(held);
    for (FoodBehaviour* food : held) {
        if (food->Type != FoodBehaviour::FoodType::Pizza) continue;
        // The item may be destroyed by something else during the shrink, so the callback checks a
        // Ref.
        engine::Ref<engine::GameObject> item(&food->GetGameObject());
        engine::Tweens::Scale(food->GetTransform(), 0.0f, kShrinkSeconds).OnComplete([item] {
            if (item) engine::Destroy(item.Get());
        });
        // Only the first pizza item found is removed.
        return;
    }
}

}  // namespace game
