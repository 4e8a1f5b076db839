#include "game/screens/GuiManager.h"

#include "engine/core/Statics.h"

namespace game {
namespace {

engine::Ref<GuiManager>& InstanceSlot() {
    static engine::Ref<GuiManager> instance;
    return instance;
}

const engine::StaticReset s_reset{"game.GuiManager", [] { InstanceSlot().Reset(); }};

}  // namespace

GuiManager* GuiManager::Instance() {
    return InstanceSlot().Get();
}

void GuiManager::Awake() {
    InstanceSlot() = this;
}

void GuiManager::OnDestroy() {
    if (InstanceSlot().Get() == this) InstanceSlot().Reset();
}

}  // namespace game
