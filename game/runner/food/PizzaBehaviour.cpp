/*
 * Takes a pizza from dough through crust, toppings, upgrades and bakes to an end box or table,
 * keeping model and price in step. Order matters: a crust needs opened dough, and tomato and pizza
 * saver need the crust. Upgrades and bakes replace the model, so they clear the crust flag and
 * call GetCrust again to shape the new one. Toppings hang on the pizza itself and so outlast a
 * model swap, though an upgrade removes the tomato layer on purpose.
 */
#include "game/runner/food/PizzaBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/core/Money.h"
#include "game/core/Registry.h"
#include "game/runner/food/PizzaBoxBehaviour.h"
#include "game/runner/food/PizzaSettings.h"
#include "game/runner/food/TomatoAdjuster.h"
#include "game/runner/track/TomatoSprinkler.h"
#include "game/services/AudioManager.h"
#include "game/services/VibrationManager.h"

namespace game {

namespace {

// Depth first, skipping objects already on their way out (a model replaced this frame).
template <class T>
T* FindLive(engine::GameObject& root) {
    if (root.IsDestroyRequested()) return nullptr;
    if (T* found = root.GetComponent<T>()) return found;
    for (size_t i = 0; i < root.GetChildCount(); ++i)
        if (T* found = FindLive<T>(*root.GetChild(i))) return found;
    return nullptr;
}

// Writes `index` of `mesh` while the mesh lives.
std::function<void(float)> ShapeWriter(engine::SkinnedMesh& mesh, int index) {
    engine::Ref<engine::SkinnedMesh> ref(&mesh);
    return [ref, index](float weight) {
        if (engine::SkinnedMesh* m = ref.Get()) m->SetBlendShapeWeight(index, weight);
    };
}

}  // namespace

void PizzaBehaviour::Awake() {
    // Bake count 0 is passed whatever m_BakedCount says. The record's extra price goes in below
    // without a money event, even when the record has no model.
    const PizzaSettings::Pizza* record = m_PizzaSettings ? m_PizzaSettings->GetPizza(m_FoodTier, 0) : nullptr;
    if (!m_PizzaSettings)
        engine::Debug::LogError("Pizza '" + GetGameObject().GetName() + "' has no settings");
    // Instantiate keeps the template's own position as the local one.
    if (record && record->ModelPrefab && record->ModelPrefab->IsValid())
        m_PizzaTransform = engine::Instantiate(*record->ModelPrefab, &GetGameObject());
    else if (record)
        engine::Debug::LogError("Pizza '" + GetGameObject().GetName() + "' has no model for its tier");
    Type = FoodType::Pizza;
    if (record) m_Price = SaturatingAdd(m_Price, record->AdditionalPrice);
    FoodBehaviour::Awake();
}

void PizzaBehaviour::Start() {
    FoodBehaviour::Start();
    // Gives a pizza that is already open the crust named by m_CrustType. If it has one by now,
    // GetCrust returns early and no topping price is added twice.
    if (m_DoughOpened) GetCrust(m_CrustType == CrustType::Thick, false);
}

void PizzaBehaviour::GetOpened() {
    if (m_DoughOpened) return;
    // Outside Playing the shape is not animated, but the base's opening step still runs.
    if (IsGameState(GameState::Playing))
        if (engine::SkinnedMesh* mesh = FindLive<engine::SkinnedMesh>(GetGameObject()))
            engine::Tweens::Float(0.0f, kOpenedWeight, kShapeSeconds, ShapeWriter(*mesh, kOpenedShape), mesh);
    FoodBehaviour::GetOpened();
}

void PizzaBehaviour::GetInitiallyOpened() {
    if (!m_DoughOpened) FoodBehaviour::GetInitiallyOpened();
}

void PizzaBehaviour::GetOpenedAtStart() {
    FoodBehaviour::GetOpenedAtStart();
    // Has to follow the base step, since GetCrust does nothing until m_DoughOpened is set. A draw
    // below 50 out of 100 gives thick and thin crusts even odds.
    GetCrust(engine::Random::Range(0.0f, 100.0f) < 50.0f, true);
}

void PizzaBehaviour::GetCrust(bool isThickCrust, bool immediateAction) {
    // m_HasCrust doubles as the guard against a second crust, so code that wants the shape applied
    // to a new model must clear it first.
    if (!m_DoughOpened || m_HasCrust) return;
    m_CrustType = isThickCrust ? CrustType::Thick : CrustType::Thin;
    m_HasCrust = true;

    engine::GameObject* model = m_PizzaTransform.Get();
    // Only the model's root object is asked, so a mesh on a child counts as missing. The flag, the
    // scaling and the price step apply even then.
    engine::SkinnedMesh* mesh = model ? model->GetComponent<engine::SkinnedMesh>() : nullptr;
    ScalePizza();
    if (mesh) {
        engine::Ref<engine::SkinnedMesh> ref(mesh);
        const auto writeBlend = [ref](float value) {
            if (engine::SkinnedMesh* m = ref.Get())
                if (auto material = m->GetMaterial(0)) material->SetFloat("_Blend", value);
        };
        if (immediateAction)
            writeBlend(1.0f);
        else
            engine::Tweens::Float(0.0f, 1.0f, kShapeSeconds, writeBlend, mesh);

        // Thick gives {100, 0, 0} and thin {0, 100, 0}, so one crust shape ends at full weight and
        // the other two at none.
        const float weights[3] = {isThickCrust ? 100.0f : 0.0f, isThickCrust ? 0.0f : 100.0f, 0.0f};
        for (int shape = 0; shape < 3; ++shape) {
            if (immediateAction) {
                mesh->SetBlendShapeWeight(shape, weights[shape]);
                continue;
            }
            // Starts from the shape's present weight rather than 0, so a mesh that is already
            // partly deformed moves on without a jump.
            engine::Tweens::Float(mesh->GetBlendShapeWeight(shape), weights[shape], kShapeSeconds,
                                  ShapeWriter(*mesh, shape), mesh)
                .OnComplete([ref] {
                    if (engine::SkinnedMesh* m = ref.Get()) m->SetBlendShapeWeight(kOpenedShape, 0.0f);
                });
        }
    } else {
        engine::Debug::LogError("Pizza '" + GetGameObject().GetName() +
                                "' has no deformable model for its crust");
    }

    // Also reached when an upgrade or a bake applies the crust again. From bake count 2 on, the
    // crust changes only the look.
    if (m_BakedCount <= 1) AddTopping(1, false);
    if (isThickCrust)
        VibrationManager::Instance()->HapticThick();
    else
        VibrationManager::Instance()->HapticThin();
}

// The price changes in every case, the event depends on `always` or on the pizza being collected.
// A crust given to an uncollected pizza thus raises its worth without paying anything out yet.
void PizzaBehaviour::AddTopping(int32_t amount, bool always) {
    m_Price = SaturatingAdd(m_Price, amount);
    if (always || m_IsCollected) RaiseMoneyAdded(amount, false);
}

void PizzaBehaviour::OnTriggerEnter(engine::TriggerVolume& other) {
    FoodBehaviour::OnTriggerEnter(other);
    // Tested after the base step, so what that step does to the flags already applies to this
    // contact.
    if (!m_IsCollected || m_Fall) return;
    engine::GameObject& otherObject = other.GetGameObject();
    if (otherObject.CompareTag("Tomato"))
        OnTomato(otherObject);
    else if (otherObject.CompareTag("PizzaBox"))
        OnPizzaBox(otherObject);
    else if (otherObject.CompareTag("PizzaSaver"))
        OnPizzaSaver();
}

void PizzaBehaviour::OnTomato(engine::GameObject& other) {
    // Before the crust the sprinkler is not used up: a later one still applies.
    if (m_HasTomato || !m_DoughOpened || !m_HasCrust) return;
    const TomatoSprinkler* sprinkler = other.GetComponent<TomatoSprinkler>();
    if (!sprinkler) return;
    const engine::TemplatePtr& prefab = sprinkler->TomatoPrefab();
    if (!prefab || !prefab->IsValid()) {
        engine::Debug::LogError("TomatoSprinkler '" + other.GetName() + "' has no tomato template");
        return;
    }
    // Set only once the template has proved usable, so a sprinkler without one does not use up the
    // pizza's single layer.
    m_HasTomato = true;
    engine::GameObject* layer = engine::Instantiate(*prefab, &GetGameObject());
    if (engine::SkinnedMesh* sauce = FindLive<engine::SkinnedMesh>(*layer))
        engine::Tweens::Float(0.0f, 100.0f, kShapeSeconds, ShapeWriter(*sauce, 0), sauce);
    WithAudio([](AudioManager& a) { a.PlaySprinklerSound(); });
    // A pizza baked twice or more still gets the layer and its sound, but no added price.
    if (m_BakedCount <= 1) AddTopping(1, true);
    VibrationManager::Instance()->HapticTomato();
}

void PizzaBehaviour::OnPizzaBox(engine::GameObject& other) {
    if (m_AtEnd) return;
    PizzaBoxBehaviour* box = other.GetComponent<PizzaBoxBehaviour>();
    if (!box) return;
    EventManager::FoodReachedEnd().Raise(FoodData{this, m_Index, false, false});
    m_AtEnd = true;
    box->Deactivate();

    const engine::Animator* animator = box->m_Animator.Get();
    // The spot is read as a position local to the box, which fits because the pizza is parented to
    // the box object. Without an animator the pizza heads for the box's own origin.
    const glm::vec3 spot = animator ? animator->GetTransform().GetLocalPosition() : glm::vec3(0.0f);
    engine::Transform& transform = GetTransform();
    transform.SetParent(&other.GetTransform(), true);

    engine::Ref<PizzaBoxBehaviour> boxRef(box);
    engine::Tweens::LocalMoveX(transform, spot.x, 0.2f);
    // The box animation waits for the end of this move, 0.2 s on, which is also when the two 0.1 s
    // legs of the hop are over.
    engine::Tweens::LocalMoveZ(transform, spot.z, 0.2f).OnComplete([boxRef] {
        if (PizzaBoxBehaviour* b = boxRef.Get()) b->StartAnimation(true, true);
    });
    engine::Tweens::LocalMoveY(transform, spot.y + 0.1f, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
    VibrationManager::Instance()->HapticDeliver();
}

void PizzaBehaviour::OnPizzaSaver() {
    // Neither an upgrade nor a bake clears m_HasPizzaSaver, so a pizza takes one saver at most.
    if (m_HasPizzaSaver || !m_DoughOpened || !m_HasCrust) return;
    if (!m_PizzaSaverPrefab || !m_PizzaSaverPrefab->IsValid()) {
        engine::Debug::LogError("Pizza '" + GetGameObject().GetName() + "' has no pizza saver template");
        return;
    }
    m_HasPizzaSaver = true;
    WithAudio([](AudioManager& a) { a.PlayPizzaSaverSound(); });
    engine::GameObject* saver = engine::Instantiate(*m_PizzaSaverPrefab, &GetGameObject());
    saver->GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.015f, 0.0f));
    if (m_BakedCount <= 1) AddTopping(2, true);
    VibrationManager::Instance()->HapticPizzaSaver();
}

bool PizzaBehaviour::SwapModel() {
    // Uses the tier and bake count as they stand, so callers update those first. The old model is
    // destroyed only after the record has been checked.
    const PizzaSettings::Pizza* record =
        m_PizzaSettings ? m_PizzaSettings->GetPizza(m_FoodTier, m_BakedCount) : nullptr;
    if (!record || !record->ModelPrefab) {
        engine::Debug::LogError("Pizza '" + GetGameObject().GetName() +
                                "' keeps its model: none for its state");
        return false;
    }
    if (engine::GameObject* old = m_PizzaTransform.Get()) engine::Destroy(old);
    m_PizzaTransform = CreateWithOwnRotation(record->ModelPrefab, &GetGameObject(), "pizza model");
    return true;
}

void PizzaBehaviour::GetUpgraded(bool specificUpdate, FoodTier foodTier) {
    if (!m_DoughOpened) return;
    // A specific upgrade never lowers or repeats a tier. Together with the next check it keeps the
    // plain step within the enum, as Type2 (2) + 1 is Type3 (3).
    if (specificUpdate && m_FoodTier >= foodTier) return;
    if (m_FoodTier > FoodTier::Type2) return;

    const FoodTier newTier =
        specificUpdate ? foodTier : static_cast<FoodTier>(static_cast<int32_t>(m_FoodTier) + 1);
    // Fetched for the new tier before anything is destroyed, so a failure leaves the pizza whole.
    const PizzaSettings::Pizza* record =
        m_PizzaSettings ? m_PizzaSettings->GetPizza(newTier, m_BakedCount) : nullptr;
    if (!record || !record->ModelPrefab) {
        engine::Debug::LogError("Pizza '" + GetGameObject().GetName() +
                                "' cannot be upgraded: no model for its tier");
        return;
    }

    if (engine::GameObject* old = m_PizzaTransform.Get()) engine::Destroy(old);
    // The flag stays: the upgraded pizza takes no second tomato layer.
    if (m_HasTomato)
        if (TomatoAdjuster* tomato = FindLive<TomatoAdjuster>(GetGameObject()))
            engine::Destroy(tomato->GetGameObject());

    m_FoodTier = newTier;
    m_PizzaTransform = CreateWithOwnRotation(record->ModelPrefab, &GetGameObject(), "pizza model");

    // The new model has no crust shape yet, and m_CrustType remembers which one to give it. An
    // opened pizza that never had a crust receives one here as well.
    m_HasCrust = false;
    GetCrust(m_CrustType == CrustType::Thick, false);

    // Only the new tier's extra price counts: a specific jump from Dough to Type3 adds Type3's
    // alone.
    m_Price = SaturatingAdd(m_Price, record->AdditionalPrice);
    RaiseMoneyAdded(record->AdditionalPrice, false);
    FoodBehaviour::GetUpgraded(specificUpdate, foodTier);
}

void PizzaBehaviour::GetBaked() {
    if (m_BakedCount > 2) return;
    FoodBehaviour::GetBaked();
    // Without a new model the old one keeps its shape, and the tomato layer is not burnt either.
    if (!SwapModel()) return;

    // A crusted pizza gets its crust again, an opened one without crust goes straight to the full
    // opened shape, and plain dough keeps the shape its template has.
    if (m_DoughOpened) {
        if (m_HasCrust) {
            m_HasCrust = false;
            GetCrust(m_CrustType == CrustType::Thick, false);
        } else if (engine::GameObject* model = m_PizzaTransform.Get()) {
            if (engine::SkinnedMesh* mesh = FindLive<engine::SkinnedMesh>(*model))
                mesh->SetBlendShapeWeight(kOpenedShape, kOpenedWeight);
        }
    }
    // The layer is a child of the pizza, not of the model, so it outlives every bake.
    if (m_BakedCount == 2)
        if (TomatoAdjuster* tomato = FindLive<TomatoAdjuster>(GetGameObject())) tomato->Burn();
}

void PizzaBehaviour::UpdatePosition(glm::vec3 position, bool overrideLerp, float offset) {
    if (m_AtEnd) return;
    // With m_Offset 3 a crusted pizza takes 3, an opened one 2.25 and dough 1.5, so items sit
    // closer the less they are spread out.
    const float spacing = m_DoughOpened ? (m_HasCrust ? m_Offset : 0.75f * m_Offset) : 0.5f * m_Offset;
    // An overriding call uses the full offset instead. For dough with an incoming offset of 3 that
    // gives (3 + 3) * 0.5 = 3, against (1.5 + 3) * 0.5 = 2.25 otherwise.
    position.z += ((overrideLerp ? m_Offset : spacing) + offset) * 0.5f;
    FoodBehaviour::UpdatePosition(position, overrideLerp, offset);
    if (FoodBehaviour* next = m_Next.Get())
        next->UpdatePosition(GetTransform().GetPosition(), false, spacing);
}

void PizzaBehaviour::LevelEndReached(engine::TriggerVolume& levelEnd) {
    SellOffIfBurnt(levelEnd);
    FoodBehaviour::LevelEndReached(levelEnd);
}

void PizzaBehaviour::GoToEndPizzaBox(PizzaBoxBehaviour* box) {
    if (m_AtEnd) return;
    // A null box and a box without a spot are treated alike: the pizza stays where it is and
    // m_AtEnd stays false.
    engine::Transform* target = box ? box->Target() : nullptr;
    if (!target) {
        engine::Debug::LogError("Pizza '" + GetGameObject().GetName() +
                                "' was given an end box without a spot");
        return;
    }
    // Set ahead of the event, so a listener that calls back in here finds the pizza already taken.
    m_AtEnd = true;
    EventManager::FoodReachedEnd().Raise(FoodData{this, m_Index, false, false});

    engine::Transform& transform = GetTransform();
    transform.SetParent(target, true);
    box->StartAnimation(false, false);

    engine::Tweens::LocalMoveX(transform, 0.0f, 0.2f);
    engine::Tweens::LocalMoveZ(transform, 0.0f, 0.2f);
    engine::Ref<engine::GameObject> self(&GetGameObject());
    // The descent starts when the rise ends and goes to 0, the target's own height. The pizza may
    // be gone by then, hence the Ref.
    engine::Tweens::LocalMoveY(transform, 0.1f, 0.1f).OnComplete([self] {
        if (engine::GameObject* pizza = self.Get())
            engine::Tweens::LocalMoveY(pizza->GetTransform(), 0.0f, 0.1f);
    });
    VibrationManager::Instance()->HapticDeliver();
}

void PizzaBehaviour::GoToTheTable(engine::Transform& target, float multiplier, int32_t index) {
    FoodBehaviour::GoToTheTable(target, multiplier, index);
    StartCoroutine(EarnMoneyAtTheTable(multiplier));
}

engine::Routine PizzaBehaviour::EarnMoneyAtTheTable(float multiplier) {
    co_await engine::Seconds{0.75};
    // Looked up after the wait, so the tier and bake count at payout decide the bonus; without a
    // record the bonus is 0.
    const PizzaSettings::Pizza* record =
        m_PizzaSettings ? m_PizzaSettings->GetPizza(m_FoodTier, m_BakedCount) : nullptr;
    const float bonus = static_cast<float>(record ? record->BonusPercentage : 0);
    // With multiplier 2, price 6 and bonus 25 this is 2 * 6 * 1.25 = 15. A burnt pizza's Price()
    // is negative, so the same numbers give -15.
    const float money = multiplier * static_cast<float>(Price()) * ((bonus + 100.0f) / 100.0f);
    // The saturating helper does the conversion to a whole number, because a plain cast of a float
    // beyond the integer range is undefined.
    RaiseMoneyAdded(SaturatingMul(int32_t{1}, static_cast<double>(money)), true);
}

}  // namespace game
