/*
 * Adds what sets a donut apart from other food: its model records, the with-hole model after
 * opening, and the fruit and paper given by track machines. OnKindTrigger routes a touched machine
 * by its tag, and each machine handler acts once per donut, guarded by its own flag. The fruit's
 * height depends on m_DoughOpened, so PlaceFruit runs both when the fruit is made and when the
 * donut opens.
 */
#include "game/runner/food/DonutBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/tween/Tweens.h"
#include "game/runner/food/DonutSettings.h"
#include "game/runner/track/DonutPaperMachineBehaviour.h"
#include "game/runner/track/FruitMachineBehaviour.h"
#include "game/services/AudioManager.h"
#include "game/services/VibrationManager.h"

namespace game {

const FoodKindBehaviour::Record* DonutBehaviour::FindRecord(FoodTier tier, bool withHole,
                                                            int32_t bakeCount) const {
    return m_DonutSettings ? m_DonutSettings->GetDonut(tier, withHole, bakeCount) : nullptr;
}

void DonutBehaviour::GetOpened() {
    // Read before the base call, so only a call that found the dough closed moves the fruit.
    const bool wasOpened = m_DoughOpened;
    FoodKindBehaviour::GetOpened();
    if (!wasOpened) PlaceFruit();
}

// The blend shape belongs to the mesh of the model just swapped in, so it is set after the swap
// and skipped when the swap fails.
void DonutBehaviour::OnOpeningDone() {
    if (SwapModel(FindRecord(m_FoodTier, m_DoughOpened, m_BakedCount)))
        if (engine::SkinnedMesh* mesh = ModelMesh()) mesh->SetBlendShapeWeight(kOpenedShape, kOpenedWeight);
}

void DonutBehaviour::OnUpgrading(bool specificUpdate) {
    if (!specificUpdate) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySprinklerSound();
}

void DonutBehaviour::PlaceFruit() {
    if (engine::GameObject* fruit = m_Fruit.Get())
        fruit->GetTransform().SetLocalPosition(
            glm::vec3(0.0f, m_DoughOpened ? kFruitOnOpened : kFruitOnClosed, 0.0f));
}

void DonutBehaviour::OnKindTrigger(engine::GameObject& other) {
    if (other.CompareTag("FruitMachine"))
        OnFruitMachine(other);
    else if (other.CompareTag("PaperMachine"))
        OnPaperMachine(other);
}

void DonutBehaviour::OnFruitMachine(engine::GameObject& other) {
    if (m_HasFruit) return;
    // Set before the checks, so a machine with nothing to give still uses up the donut's one turn.
    m_HasFruit = true;
    FruitMachineBehaviour* machine = other.GetComponent<FruitMachineBehaviour>();
    if (!machine) return;
    const engine::TemplatePtr fruit = machine->GetFruitPrefab();
    if (!fruit || !fruit->IsValid()) {
        engine::Debug::LogError("FruitMachineBehaviour '" + other.GetName() + "' handed " + Describe() +
                                " no fruit");
        return;
    }
    m_Fruit = engine::Instantiate(*fruit, &GetGameObject());
    PlaceFruit();
    // Raw (0) and cooked (1) donuts gain 2; from the second bake on the fruit is placed but adds
    // no price.
    if (m_BakedCount <= 1) AddPrice(2);
    VibrationManager::Instance()->HapticPizzaSaver();
}

void DonutBehaviour::OnPaperMachine(engine::GameObject& other) {
    if (m_HasPaper) return;
    m_HasPaper = true;
    DonutPaperMachineBehaviour* machine = other.GetComponent<DonutPaperMachineBehaviour>();
    if (!machine) return;
    const engine::TemplatePtr paper = machine->GetDonutPaper();
    if (!paper || !paper->IsValid()) {
        engine::Debug::LogError("DonutPaperMachineBehaviour '" + other.GetName() + "' has no paper for " +
                                Describe());
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayPaperSound();
    engine::GameObject* made = engine::Instantiate(*paper, &GetGameObject());
    if (engine::SkinnedMesh* mesh = FindLive<engine::SkinnedMesh>(*made)) {
        // The tween runs for 0.25 s and the donut may be destroyed meanwhile, so the callback goes
        // through a Ref.
        engine::Ref<engine::SkinnedMesh> ref(mesh);
        engine::Tweens::Float(
            0.0f, 100.0f, kPaperSeconds,
            [ref](float weight) {
                if (engine::SkinnedMesh* m = ref.Get()) m->SetBlendShapeWeight(0, weight);
            },
            mesh);
    } else {
        engine::Debug::LogError("The paper of " + Describe() + " has no deformable mesh to wrap");
    }
    if (m_BakedCount <= 1) AddPrice(2);
    VibrationManager::Instance()->HapticPizzaSaver();
}

}  // namespace game
