/*
 * Disables a new level's trigger volumes in Awake if another level root is still awaiting
 * destruction, and enables the same ones in Start. The list of refs carries them from one step to
 * the other.
 */
#include "content/levels/LevelHandover.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/TriggerVolume.h"
#include "game/core/Level.h"

namespace content {
namespace {

// Another level root that has been destroyed and not yet torn down.
bool ReplacingALevel(const engine::GameObject& self) {
    for (const auto& root : engine::World::Get().Roots()) {
        if (root.get() == &self || !root->IsDestroyRequested()) continue;
        if (root->GetComponent<game::Level>()) return true;
    }
    return false;
}

}  // namespace

void LevelHandover::Awake() {
    engine::GameObject& self = GetGameObject();
    if (!ReplacingALevel(self)) return;
    std::vector<engine::TriggerVolume*> volumes;
    self.GetComponentsInChildren(volumes, true);
    for (engine::TriggerVolume* volume : volumes) {
        // A volume already disabled is not listed, so Start will not switch on one that was off.
        if (!volume->IsEnabled()) continue;
        volume->SetEnabled(false);
        m_Sleeping.emplace_back(volume);
    }
}

void LevelHandover::Start() {
    // A volume destroyed since Awake gives null here and is skipped.
    for (const auto& ref : m_Sleeping)
        if (engine::TriggerVolume* volume = ref.Get()) volume->SetEnabled(true);
    m_Sleeping.clear();
}

}  // namespace content
