/*
 * Supplies the transform a caught item hangs from and answers the catch with a flag, an animation
 * and a sound. The item drives it, through Target and GetDonut.
 */
#include "game/runner/track/StealerPolice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/services/AudioManager.h"

namespace game {

void StealerPolice::Start() {
    // The game manager does not hold the runner, so it is looked up among the scene's components.
    m_Player = engine::World::Get().FindObjectOfType<PlayerBehaviour>();
}

// Falls back to the police's own transform, so the caller gets a usable reference even without a
// grip.
engine::Transform& StealerPolice::Target() const {
    if (engine::GameObject* target = m_Target.Get()) return target->GetTransform();
    engine::Debug::LogError("StealerPolice '" + GetGameObject().GetName() +
                            "' has no grip; the item is held by the police itself");
    return GetTransform();
}

void StealerPolice::GetDonut() {
    m_GotDonut = true;
    if (engine::Animator* animator = m_Animator.Get())
        animator->SetTrigger("Get");
    else
        engine::Debug::LogError("StealerPolice '" + GetGameObject().GetName() + "' has no animator");
    // Flag and sound do not depend on the animator; without an audio manager the catch is silent.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayObstacleSound();
}

}  // namespace game
