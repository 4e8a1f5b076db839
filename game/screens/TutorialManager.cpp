/*
 * Keeps one component as the shared instance and tells from the current level number whether a
 * tutorial is being played. Awake registers the component, while a second copy destroys its own
 * object.
 */
#include "game/screens/TutorialManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "game/core/Registry.h"

namespace game {

engine::Ref<TutorialManager> TutorialManager::m_Instance;

struct TutorialManagerStatics {
    static void Reset() { TutorialManager::m_Instance.Reset(); }
};

namespace {
const engine::StaticReset s_tutorialManagerReset{"game.TutorialManager", &TutorialManagerStatics::Reset};
}  // namespace

TutorialManager* TutorialManager::Instance() {
    // Relies on Awake running inside AddComponent, since Awake is what sets m_Instance for the
    // return below.
    if (!m_Instance) engine::GameObject::Create("TutorialManager")->AddComponent<TutorialManager>();
    return m_Instance.Get();
}

void TutorialManager::Awake() {
    if (m_Instance && m_Instance.Get() != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    m_Instance = this;
    engine::DontDestroyOnLoad(&GetGameObject());
}

void TutorialManager::OnDestroy() {
    // A duplicate must not clear the registered instance.
    if (m_Instance.Get() == this) m_Instance.Reset();
}

bool TutorialManager::IsTutorialActive() const {
    const int level = Registry::CurrentLevelNo();
    // With the limits 3 and 6, levels 1, 2 and 6 give true, while 3, 4, 5 and 7 give false.
    return level < kFirstPlainLevel || level == kExtraTutorialLevel;
}

}  // namespace game
