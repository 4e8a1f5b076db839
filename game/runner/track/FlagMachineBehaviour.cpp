/*
 * Steps through a list of flags on a timer, showing one model at a time, and hands out the
 * template that matches the one on show. The shared state is index, a position in the order list
 * m_Indexes; the entry found there selects both the model and the template. Awake hides the
 * models, shows the first and then starts the timer.
 */
#include "game/runner/track/FlagMachineBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/runner/track/DoughOpenerBehaviour.h"
#include "game/services/AudioManager.h"

namespace game {

void FlagMachineBehaviour::Awake() {
    index = 0;
    for (const auto& flag : m_Flags)
        if (flag) flag->SetActive(false);
    CheckOrder();
    if (engine::GameObject* shown = FlagAt(index)) shown->SetActive(true);
    DoughOpenerBehaviour::StartStamping(GetTransform(), m_MinY, m_MaxY);
    // An empty order must not start the timer, since ChangeFlag takes a remainder by the list's
    // size.
    if (!m_Indexes.empty())
        InvokeRepeating(&FlagMachineBehaviour::ChangeFlag, kChangeSeconds, kChangeSeconds);
}

void FlagMachineBehaviour::ChangeFlag() {
    // Hiding comes before showing, so an order that names the same flag twice in a row still ends
    // with it visible.
    if (engine::GameObject* shown = FlagAt(index)) shown->SetActive(false);
    // Wraps at the end: with three entries the positions run 0, 1, 2, 0.
    index = (index + 1) % int32_t(m_Indexes.size());
    if (engine::GameObject* shown = FlagAt(index)) shown->SetActive(true);
}

engine::TemplatePtr FlagMachineBehaviour::GetFlagPrefab() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayPizzaSaverSound();
    if (m_Indexes.empty()) {
        engine::Debug::LogError("FlagMachine '" + GetGameObject().GetName() + "' has no flag order");
        return nullptr;
    }
    const int32_t count = int32_t(m_Indexes.size());
    // The double remainder keeps the position in range even for a negative index: -1 with three
    // entries gives -1, then 2, the last entry.
    const int32_t flag = m_Indexes[size_t(((index % count) + count) % count)];
    if (flag < 0 || size_t(flag) >= m_FlagPrefabs.size() || !m_FlagPrefabs[size_t(flag)]) {
        engine::Debug::LogError(engine::Format("FlagMachine '{0}' has no template for flag {1}",
                                               GetGameObject().GetName(), flag));
        return nullptr;
    }
    return m_FlagPrefabs[size_t(flag)];
}

engine::GameObject* FlagMachineBehaviour::FlagAt(int32_t position) const {
    // A bad position or entry yields null without a log, because this runs on every change;
    // CheckOrder reports bad entries once, from Awake.
    if (position < 0 || size_t(position) >= m_Indexes.size()) return nullptr;
    const int32_t flag = m_Indexes[size_t(position)];
    if (flag < 0 || size_t(flag) >= m_Flags.size()) return nullptr;
    return m_Flags[size_t(flag)].Get();
}

void FlagMachineBehaviour::CheckOrder() const {
    const std::string& name = GetGameObject().GetName();
    if (m_Indexes.empty()) engine::Debug::LogError("FlagMachine '" + name + "' has no flag order");
    for (size_t i = 0; i < m_Indexes.size(); ++i) {
        const int32_t flag = m_Indexes[i];
        if (flag < 0 || size_t(flag) >= m_Flags.size() || size_t(flag) >= m_FlagPrefabs.size())
            engine::Debug::LogError(engine::Format("FlagMachine '{0}': order entry {1} names no flag ({2})",
                                                   name, int32_t(i), flag));
    }
}

}  // namespace game
