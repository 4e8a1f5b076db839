/*
 * Carries a food item through its life: it spawns a model for the item's tier, swaps that model on
 * upgrades and bakes, places the items ahead of it in the stack and turns price changes into money
 * events. Subclasses supply the record lookup and the hooks around upgrading, baking and opening,
 * while the sequence stays here. Tier, bake count and opened flag choose the record between them,
 * so they have to be current before a lookup. Once m_AtEnd is set, the follow chain stops at the
 * item and further end boxes are ignored.
 */
#include "game/runner/food/FoodKindBehaviour.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/core/Money.h"
#include "game/core/Registry.h"
#include "game/runner/food/PizzaBoxBehaviour.h"
#include "game/runner/track/StealerPolice.h"
#include "game/services/VibrationManager.h"

namespace game {

namespace {

constexpr float kTableEarningDelay = 0.75f;
constexpr float kBoxSeconds = 0.2f;
constexpr float kBoxHop = 0.1f;
// Up and down at 0.1 s each fill the 0.2 s of the sideways move, so the item lands as it arrives
// over its spot.
constexpr float kBoxHopSeconds = 0.1f;

const char* KindName(FoodBehaviour::FoodType kind) {
    switch (kind) {
        case FoodBehaviour::FoodType::Pizza:
            return "Pizza";
        case FoodBehaviour::FoodType::Donut:
            return "Donut";
        case FoodBehaviour::FoodType::Hotdog:
            return "Hot dog";
        case FoodBehaviour::FoodType::Hamburger:
            return "Hamburger";
    }
    return "Food";
}

}  // namespace

std::string FoodKindBehaviour::Describe() const {
    return std::string(KindName(m_Kind)) + " '" + GetGameObject().GetName() + "'";
}

// The lookup passes bake count 0 and no hole whatever the item's fields say. A record without a
// model still adds its price: 5 on the item and 2 in the record give 7, and no money event is
// raised for it.
void FoodKindBehaviour::Awake() {
    const Record* record = nullptr;
    if (HasSettings())
        record = FindRecord(m_FoodTier, false, 0);
    else
        engine::Debug::LogError(Describe() + " has no settings");
    // Instantiate keeps the template's own position as the local one.
    if (record && record->ModelPrefab && record->ModelPrefab->IsValid())
        m_Model = engine::Instantiate(*record->ModelPrefab, &GetGameObject());
    else if (record)
        engine::Debug::LogError(Describe() + " has no model for its tier");
    Type = m_Kind;
    if (record) m_Price = SaturatingAdd(m_Price, record->AdditionalPrice);
    FoodBehaviour::Awake();
}

// Searched anew on each call, because every swap replaces the model and a stored mesh would belong
// to the old one.
engine::SkinnedMesh* FoodKindBehaviour::ModelMesh() const {
    engine::GameObject* model = m_Model.Get();
    return model ? FindLive<engine::SkinnedMesh>(*model) : nullptr;
}

bool FoodKindBehaviour::SwapModel(const Record* record) {
    if (!record || !record->ModelPrefab || !record->ModelPrefab->IsValid()) {
        engine::Debug::LogError(Describe() + " keeps its model: none for its state");
        return false;
    }
    // The old model may stay among the children for the rest of the frame, which is why FindLive
    // passes over objects marked for destruction.
    if (engine::GameObject* old = m_Model.Get()) engine::Destroy(*old);
    m_Model = CreateWithOwnRotation(record->ModelPrefab, &GetGameObject(), "model");
    return true;
}

// The event carries the increase, not the new total: going from 5 to 7 raises 2.
void FoodKindBehaviour::AddPrice(int32_t amount) {
    m_Price = SaturatingAdd(m_Price, amount);
    RaiseMoneyAdded(amount, false);
}

// An opened item returns at once, so the weight never restarts from 0. The tween runs even when
// the model has no mesh; the writes are then skipped, but its end still reaches OnOpeningDone.
void FoodKindBehaviour::GetOpened() {
    if (m_DoughOpened) return;
    // The opened look lives on the model, not on a fruit or paper that may sit earlier among
    // the item's children. The tween is bound to the item so its end still comes when the model
    // is replaced meanwhile.
    engine::Ref<engine::SkinnedMesh> mesh(ModelMesh());
    engine::Ref<FoodKindBehaviour> self(this);
    engine::Tweens::Float(
        0.0f, kOpenedWeight, kOpenSeconds,
        [mesh](float weight) {
            if (engine::SkinnedMesh* m = mesh.Get()) m->SetBlendShapeWeight(kOpenedShape, weight);
        },
        this)
        .OnComplete([self] {
            if (FoodKindBehaviour* item = self.Get()) item->OnOpeningDone();
        });
    FoodBehaviour::GetOpened();
}

void FoodKindBehaviour::OnTriggerEnter(engine::TriggerVolume& other) {
    FoodBehaviour::OnTriggerEnter(other);
    // Read after the base step, so a change it makes to these flags already counts for this same
    // contact.
    if (!m_IsCollected || m_Fall) return;
    engine::GameObject& otherObject = other.GetGameObject();
    if (otherObject.CompareTag("Hand"))
        OnPoliceHand(otherObject);
    else if (otherObject.CompareTag("PizzaBox"))
        OnPizzaBox(otherObject);
    else
        OnKindTrigger(otherObject);
}

void FoodKindBehaviour::OnPoliceHand(engine::GameObject& hand) {
    StealerPolice* police = hand.GetComponentInParent<StealerPolice>();
    // Asked before anything changes, so a hand that already holds an item leaves this one in the
    // stack.
    if (!police || police->GotDonut()) return;
    engine::Debug::Log("Hand!");
    engine::Transform& transform = GetTransform();
    transform.SetParent(&police->Target(), false);
    transform.SetLocalPosition(glm::vec3(0.0f));
    // The quaternion takes w first, so this is the identity: the item ends up aligned with the
    // target.
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    police->GetDonut();
    // Leaves the stack without slowing the runner down or setting it back.
    EventManager::FoodDiedEvent().Raise(FoodData{this, m_Index, false, false});
}

void FoodKindBehaviour::OnPizzaBox(engine::GameObject& other) {
    if (m_AtEnd) return;
    PizzaBoxBehaviour* box = other.GetComponent<PizzaBoxBehaviour>();
    if (!box) return;
    engine::Transform* target = box->Target();
    if (!target) {
        engine::Debug::LogError(Describe() + " met an end box without a spot");
        return;
    }
    // Raised while m_AtEnd is still false and the old parent still holds the item; GoToEndPizzaBox
    // sets its flag before the event instead.
    EventManager::FoodReachedEnd().Raise(FoodData{this, m_Index, false, false});
    m_AtEnd = true;
    box->Deactivate();

    engine::Transform& transform = GetTransform();
    // Keeps the world pose, so the tweens start from where the item is instead of jumping to the
    // box.
    transform.SetParent(target, true);
    engine::Tweens::LocalMoveX(transform, 0.0f, kBoxSeconds);
    engine::Tweens::LocalMoveZ(transform, 0.0f, kBoxSeconds);
    // The yoyo returns to the height the item had on arrival, whereas GoToEndPizzaBox brings it
    // down to 0.
    engine::Tweens::LocalMoveY(transform, kBoxHop, kBoxHopSeconds).SetLoops(2, engine::LoopType::Yoyo);
    VibrationManager::Instance()->HapticDeliver();
}

// A specific upgrade jumps straight to foodTier and never lowers the tier; an ordinary one climbs
// a single step. From Type1, a specific Type3 gives Type3, an ordinary upgrade Type2.
void FoodKindBehaviour::GetUpgraded(bool specificUpdate, FoodTier foodTier) {
    if (UpgradeNeedsOpening() && !m_DoughOpened) return;
    if (specificUpdate && m_FoodTier >= foodTier) return;
    // Keeps the increment below inside the enum: the highest tier let through is Type2 (2), which
    // becomes Type3 (3).
    if (m_FoodTier > FoodTier::Type2) return;

    const FoodTier newTier =
        specificUpdate ? foodTier : static_cast<FoodTier>(static_cast<int32_t>(m_FoodTier) + 1);
    // Looked up before any change, so a missing record leaves tier, price and model as they were.
    const Record* record = FindRecord(newTier, m_DoughOpened, m_BakedCount);
    if (!record || !record->ModelPrefab || !record->ModelPrefab->IsValid()) {
        engine::Debug::LogError(Describe() + " cannot be upgraded: no model for its tier");
        return;
    }
    OnUpgrading(specificUpdate);
    m_FoodTier = newTier;
    // The new model keeps the template's blend shapes.
    SwapModel(record);
    // Only the reached tier's extra price is added; tiers jumped over by a specific upgrade
    // contribute nothing.
    AddPrice(record->AdditionalPrice);
    FoodBehaviour::GetUpgraded(specificUpdate, foodTier);
}

void FoodKindBehaviour::GetBaked() {
    if (m_BakedCount > 2) return;
    FoodBehaviour::GetBaked();
    // The count is read again after the base step, so the record matches whatever that step leaves
    // in it. A fresh model lacks the opened shape, so an opened item gets full weight at once
    // rather than a second opening tween.
    if (SwapModel(FindRecord(m_FoodTier, m_DoughOpened, m_BakedCount)) && m_DoughOpened)
        if (engine::SkinnedMesh* mesh = ModelMesh()) mesh->SetBlendShapeWeight(kOpenedShape, kOpenedWeight);
    OnBaked();
}

void FoodKindBehaviour::UpdatePosition(glm::vec3 position, bool overrideLerp, float offset) {
    // Each item places its successor, as the call down the chain would; a run of kinds is walked
    // here rather than one nested call per item.
    for (FoodKindBehaviour* item = this;;) {
        // Items ahead of one that is at the end are not moved by this call either, since the walk
        // stops here.
        if (item->m_AtEnd) return;
        // Half of this item's offset plus half of its predecessor's makes the gap: two items with
        // offset 3 sit (3 + 3) * 0.5 = 3 apart.
        position.z += (item->m_Offset + offset) * 0.5f;
        item->FollowTo(position, overrideLerp);
        FoodBehaviour* next = item->m_Next.Get();
        if (!next) return;
        // The successor aims at where this item really got to, which makes the stack bend. With a
        // lerp of 0.5 and everything at x 0, a target of 1 moves this item to 0.5 and the next to
        // 0.25.
        position = item->GetTransform().GetPosition();
        overrideLerp = false;
        offset = item->m_Offset;
        if (!next->m_FollowsAsKind) {
            next->UpdatePosition(position, overrideLerp, offset);
            return;
        }
        // Valid only as long as m_FollowsAsKind is true for nothing but FoodKindBehaviour objects.
        item = static_cast<FoodKindBehaviour*>(next);
    }
}

void FoodKindBehaviour::LevelEndReached(engine::TriggerVolume& levelEnd) {
    SellOffIfBurnt(levelEnd);
    FoodBehaviour::LevelEndReached(levelEnd);
}

void FoodKindBehaviour::GoToEndPizzaBox(PizzaBoxBehaviour* box) {
    if (m_AtEnd) return;
    engine::Transform* target = box ? box->Target() : nullptr;
    if (!target) {
        engine::Debug::LogError(Describe() + " was given an end box without a spot");
        return;
    }
    // Set before the event, so a listener that sends the item to a box again is turned away by the
    // check above.
    m_AtEnd = true;
    EventManager::FoodReachedEnd().Raise(FoodData{this, m_Index, false, false});

    engine::Transform& transform = GetTransform();
    transform.SetParent(target, true);
    box->StartAnimation(false, false);

    engine::Tweens::LocalMoveX(transform, 0.0f, kBoxSeconds);
    engine::Tweens::LocalMoveZ(transform, 0.0f, kBoxSeconds);
    engine::Tweens::LocalRotateQuaternion(transform, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), kBoxSeconds);
    engine::Ref<engine::GameObject> self(&GetGameObject());
    engine::Tweens::LocalMoveY(transform, kBoxHop, kBoxHopSeconds).OnComplete([self] {
        if (engine::GameObject* item = self.Get())
            engine::Tweens::LocalMoveY(item->GetTransform(), 0.0f, kBoxHopSeconds);
    });
    VibrationManager::Instance()->HapticDeliver();
}

void FoodKindBehaviour::GoToTheTable(engine::Transform& target, float multiplier, int32_t index) {
    FoodBehaviour::GoToTheTable(target, multiplier, index);
    StartCoroutine(EarnMoneyAtTheTable(multiplier));
}

engine::Routine FoodKindBehaviour::EarnMoneyAtTheTable(float multiplier) {
    // Tier, bake count and price are read after the wait, so a change made during it still counts.
    co_await engine::Seconds{kTableEarningDelay};
    // The donut's table record follows its starts-opened flag, not whether it was opened.
    const Record* record = FindRecord(m_FoodTier, m_IsOpened, m_BakedCount);
    const float bonus = static_cast<float>(record ? record->BonusPercentage : 0);
    // With multiplier 2, price 10 and bonus 50 this is 2 * 10 * 1.5 = 30. Price() turns negative
    // from bake count 2 on, which makes the same item cost 30.
    const float money = multiplier * static_cast<float>(Price()) * ((bonus + 100.0f) / 100.0f);
    RaiseMoneyAdded(SaturatingMul(int32_t{1}, static_cast<double>(money)), true);
}

}  // namespace game
