/*
 * Shows fruit models one after another on a timer and hands out the template that belongs to the
 * current one. Model and template are both reached through m_Indexes at position index, so they
 * stay in step as ChangeFruit advances it. Awake sets the starting state before the timer runs,
 * and a request for a template leaves the cycle untouched.
 */
#include "game/runner/track/FruitMachineBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/runner/track/DoughOpenerBehaviour.h"
#include "game/services/AudioManager.h"

namespace game {

void FruitMachineBehaviour::Awake() {
    index = 0;
    // With three order entries and five models, models 0 to 2 are hidden and 3 and 4 are left
    // alone; the smaller size also keeps the loop inside m_Fruits when the order is longer.
    const size_t hidden = std::min(m_Indexes.size(), m_Fruits.size());
    for (size_t i = 0; i < hidden; ++i)
        if (m_Fruits[i]) m_Fruits[i]->SetActive(false);
    CheckOrder();
    if (engine::GameObject* shown = FruitAt(index)) shown->SetActive(true);
    DoughOpenerBehaviour::StartStamping(GetTransform(), m_MinY, m_MaxY);
    // ChangeFruit divides by the number of order entries, so it may only be scheduled when there
    // is at least one.
    if (!m_Indexes.empty())
        InvokeRepeating(&FruitMachineBehaviour::ChangeFruit, kChangeSeconds, kChangeSeconds);
}

void FruitMachineBehaviour::ChangeFruit() {
    // An entry without a model gives null here and is skipped, so the machine shows nothing new
    // for that step but the cycle goes on.
    if (engine::GameObject* shown = FruitAt(index)) shown->SetActive(false);
    index = (index + 1) % int32_t(m_Indexes.size());
    if (engine::GameObject* shown = FruitAt(index)) shown->SetActive(true);
}

engine::TemplatePtr FruitMachineBehaviour::GetFruitPrefab() {
    // The sound comes before the checks, so it is requested even when the result is null.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayPizzaSaverSound();
    if (m_Indexes.empty()) {
        engine::Debug::LogError("FruitMachine '" + GetGameObject().GetName() + "' has no fruit order");
        return nullptr;
    }
    const int32_t count = int32_t(m_Indexes.size());
    // Brings any index into 0 to count - 1; with three entries, 4 becomes 1 and -2 becomes 1.
    const int32_t fruit = m_Indexes[size_t(((index % count) + count) % count)];
    if (fruit < 0 || size_t(fruit) >= m_FruitPrefabs.size() || !m_FruitPrefabs[size_t(fruit)]) {
        engine::Debug::LogError(engine::Format("FruitMachine '{0}' has no template for fruit {1}",
                                               GetGameObject().GetName(), fruit));
        return nullptr;
    }
    return m_FruitPrefabs[size_t(fruit)];
}

engine::GameObject* FruitMachineBehaviour::FruitAt(int32_t position) const {
    if (position < 0 || size_t(position) >= m_Indexes.size()) return nullptr;
    const int32_t fruit = m_Indexes[size_t(position)];
    if (fruit < 0 || size_t(fruit) >= m_Fruits.size()) return nullptr;
    return m_Fruits[size_t(fruit)].Get();
}

void FruitMachineBehaviour::CheckOrder() const {
    const std::string& name = GetGameObject().GetName();
    if (m_Indexes.empty()) engine::Debug::LogError("FruitMachine '" + name + "' has no fruit order");
    for (size_t i = 0; i < m_Indexes.size(); ++i) {
        const int32_t fruit = m_Indexes[i];
        // An entry must fit both lists, because the same number picks the model shown and the
        // template handed out.
        if (fruit < 0 || size_t(fruit) >= m_Fruits.size() || size_t(fruit) >= m_FruitPrefabs.size())
            engine::Debug::LogError(engine::Format("FruitMachine '{0}': order entry {1} names no fruit ({2})",
                                                   name, int32_t(i), fruit));
    }
}

}  // namespace game
