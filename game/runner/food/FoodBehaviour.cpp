/*
 * Takes a food item from pickup to its end: it joins the stack, is changed by doors, openers and
 * baking, and is then sold, stolen, dropped, destroyed or served. OnTriggerEnter chooses the
 * reaction by the tag of the touched object, and results go out as EventManager events. Stack
 * events carry m_Index, which is set to -1 when an item leaves the stack, so they must be raised
 * before that reset. m_BakedCount (0 raw, 1 cooked, more is burnt) decides how a step affects the
 * price.
 */
#include "game/runner/food/FoodBehaviour.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/Money.h"
#include "game/core/Registry.h"
#include "game/endarea/CustomerBehaviour.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/runner/track/Door.h"
#include "game/services/AudioManager.h"
#include "game/services/VibrationManager.h"

namespace game {

namespace {

// For this long after a door, the item ignores further doors.
constexpr float kDoorGuardSeconds = 0.5f;
constexpr float kPulseScale = 1.5f;
constexpr float kPulseSeconds = 0.1f;

}  // namespace

bool FoodBehaviour::IsGameState(GameState state) {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->GameState() == state;
}

engine::GameObject* FoodBehaviour::CurrentLevelObject() {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return nullptr;
    Level* level = manager->CurrentLevel.Get();
    return level ? &level->GetGameObject() : nullptr;
}

// Logs and returns null when the template is missing or invalid, so callers must test the result.
engine::GameObject* FoodBehaviour::CreateWithOwnRotation(const engine::TemplatePtr& source,
                                                         engine::GameObject* parent, const char* what) const {
    if (!source || !source->IsValid()) {
        engine::Debug::LogError(std::string("Food '") + GetGameObject().GetName() + "' has no " + what);
        return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(*source, parent);
    // The template's root rotation is its own; keep it in world space whatever the parent's turn.
    made->GetTransform().SetRotation(made->GetTransform().GetLocalRotation());
    return made;
}

void FoodBehaviour::Awake() {
    m_Doors.clear();
    // An item that already sits under the runner when it wakes counts as collected without a
    // touch.
    if (!m_IsCollected && GetGameObject().GetComponentInParent<PlayerBehaviour>()) GetCollected();
}

void FoodBehaviour::OnEnable() {
    m_FoodDiedConnection =
        EventManager::FoodDiedEvent().Connect([this](FoodData data) { OnFoodDiedEvent(data); });
    m_LevelEndConnection = EventManager::LevelEndReached().Connect([this] { OnLevelEndReached(); });
}

void FoodBehaviour::OnDisable() {
    m_FoodDiedConnection.Disconnect();
    m_LevelEndConnection.Disconnect();
}

void FoodBehaviour::Start() {
    // If GetOpenedAtStart has already opened the dough, OpenDough returns at once and the price is
    // not raised twice.
    if (m_IsOpened) GetOpened();
}

void FoodBehaviour::GetCollected() {
    // The runner's handler sees the item still uncollected.
    EventManager::FoodCollectedEvent().Raise(engine::Ref<FoodBehaviour>(this));
    VibrationManager::Instance()->HapticCollect();
    m_IsCollected = true;
    WithAudio([](AudioManager& a) { a.PlayCollectSound(); });
}

void FoodBehaviour::OnTriggerEnter(engine::TriggerVolume& other) {
    // A falling item reacts to nothing more, so it cannot be picked up or reported dead again on
    // its way down.
    if (m_Fall) return;
    engine::GameObject& otherObject = other.GetGameObject();
    // A view compares the length first: most tags differ from most names there.
    const std::string_view tag = otherObject.GetTag();

    if (tag == "Player") {
        if (!m_IsCollected && !m_Overriddden) GetCollected();
    } else if (tag == "Pizza") {
        if (m_IsCollected || m_Overriddden) return;
        const FoodBehaviour* carrier = otherObject.GetComponent<FoodBehaviour>();
        // Only a collected item passes collection on; two loose items that touch stay loose.
        if (carrier && carrier->IsCollected()) GetCollected();
    } else if (tag == "EmptyArea") {
        m_Fall = true;
        // A loose item falls without an event, since the stack loses nothing.
        if (m_IsCollected) EventManager::FoodDiedEvent().Raise(FoodData{this, m_Index, false, false});
        engine::Transform& transform = GetTransform();
        // Ends the running tweens first, or an earlier follow movement would compete with the
        // fall.
        engine::Tweens::Kill(transform);
        const glm::vec3 position = transform.GetPosition();
        engine::Tweens::MoveY(transform, -4.0f, 3.0f);
        engine::Tweens::MoveZ(transform, position.z + 3.0f, 3.0f);
        VibrationManager::Instance()->HapticFall();
    } else if (tag == "Door") {
        // Never a door the item has already been carried past, even a different one there.
        if (m_EnteredDoor || m_MaxZ > other.GetTransform().GetPosition().z) return;
        Door* door = otherObject.GetComponent<Door>();
        if (!door) return;
        for (const auto& passed : m_Doors)
            if (passed == door) return;
        m_Doors.emplace_back(door);
        door->ProcessDoor(*this);
        m_EnteredDoor = true;
        Invoke(&FoodBehaviour::ReleaseDoorStatus, kDoorGuardSeconds);
    } else if (tag == "DoughOpener") {
        if (!m_DoughOpened) GetOpened();
    } else if (tag == "LevelEnd") {
        LevelEndReached(other);
    } else if (tag == "Obstacle") {
        // Once the level end is reached, obstacles no longer destroy items.
        if (m_LevelEndReached) return;
        // Raised before Destroy, so the handlers get an item that still exists.
        EventManager::FoodDiedEvent().Raise(FoodData{this, m_Index, false, true});
        WithAudio([](AudioManager& a) { a.PlayObstacleSound(); });
        VibrationManager::Instance()->HapticObstacle();
        engine::Destroy(GetGameObject());
    } else if (tag == "Hand") {
        EventManager::FoodStolenEvent().Raise(FoodStolenData{this, &other});
    }
}

void FoodBehaviour::ReleaseDoorStatus() {
    m_EnteredDoor = false;
}

// Drops the items behind a lost one: when index 2 dies, items 3 and up reset while 0 and 1 stay.
// The lost item does not reset itself here, as its index is equal. A negative index on either side
// means outside the stack and is ignored.
void FoodBehaviour::OnFoodDiedEvent(const FoodData& data) {
    if (data.Index < 0 || m_Index < 0 || data.Index >= m_Index) return;
    m_IsCollected = false;
    m_Index = -1;
    m_Next.Reset();
}

void FoodBehaviour::DeCollect() {
    m_IsCollected = false;
    m_Index = -1;
    m_Next.Reset();
}

void FoodBehaviour::OnLevelEndReached() {
    m_LevelEndReached = true;
}

// Raising the event, instead of setting the flag here, tells each enabled item, this one included,
// through the connection made in OnEnable.
void FoodBehaviour::LevelEndReached(engine::TriggerVolume& /*levelEnd*/) {
    EventManager::LevelEndReached().Raise();
}

void FoodBehaviour::OpenDough(bool withSound) {
    if (m_DoughOpened) return;
    m_DoughOpened = true;
    // The hot dog plays its own opening sound.
    if (withSound && Type != FoodType::Hotdog)
        WithAudio([](AudioManager& a) { a.PlayRegularDoughOpenSound(); });
    // Opening adds 1 unless the item is burnt. The money event is raised only for a carried item;
    // a loose one just becomes worth more.
    if (m_BakedCount <= 1) {
        m_Price = SaturatingAdd(m_Price, 1);
        if (m_IsCollected) RaiseMoneyAdded(1, false);
    }
    VibrationManager::Instance()->HapticDoughPress();
}

void FoodBehaviour::GetOpened() {
    OpenDough(true);
}

void FoodBehaviour::GetInitiallyOpened() {
    OpenDough(false);
}

// Opens a pizza silently right away and sets m_IsOpened, which makes Start call GetOpened as well.
void FoodBehaviour::GetOpenedAtStart() {
    if (Type != FoodType::Pizza) return;
    m_IsOpened = true;
    GetInitiallyOpened();
}

// Each call is one bake. An item worth 5 goes to 6 on the first and raises +1; the second leaves
// m_Price at 6 and raises -6.
void FoodBehaviour::GetBaked() {
    // Saturating, so a very high count stays burnt instead of overflowing to a negative one.
    m_BakedCount = SaturatingAdd(m_BakedCount, 1);
    WithAudio([](AudioManager& a) { a.PlayBakeSound(); });

    const bool cooked = m_BakedCount == 1;
    // The effect is parented to the level, not the item, so it does not vanish if the item is
    // destroyed.
    if (engine::GameObject* effect =
            CreateWithOwnRotation(m_BakingParticles[cooked ? 0 : 1], CurrentLevelObject(),
                                  cooked ? "cooking effect" : "burning effect"))
        effect->GetTransform().SetPosition(GetTransform().GetPosition());

    if (cooked) {
        m_Price = SaturatingAdd(m_Price, 1);
        RaiseMoneyAdded(1, false);
        VibrationManager::Instance()->HapticCook();
    } else {
        // The price keeps its value; Price() turns its sign.
        RaiseMoneyAdded(SaturatingSub(0, m_Price), false);
        VibrationManager::Instance()->HapticBurn();
    }
    ScalePizza();
}

void FoodBehaviour::ScalePizza() {
    engine::Transform& transform = GetTransform();
    // Skipped while a tween runs on this transform, so a pulse does not start on top of another
    // one.
    if (engine::Tweens::IsTweening(transform) || IsGameState(GameState::MainMenu)) return;
    transform.SetLocalScale(glm::vec3(1.0f));
    // Two yoyo loops go from 1 to 1.5 and back to 1, 0.1 s each way.
    engine::Tweens::Scale(transform, kPulseScale, kPulseSeconds).SetLoops(2, engine::LoopType::Yoyo);
}

void FoodBehaviour::GetUpgraded(bool specificUpdate, FoodTier /*foodTier*/) {
    ScalePizza();
    VibrationManager::Instance()->HapticAddMaterials();
    // A specific update leaves the general sound out; DonutBehaviour::OnUpgrading has its own for
    // that case.
    if (!specificUpdate) WithAudio([](AudioManager& a) { a.PlayUpgradeSound(); });
}

void FoodBehaviour::UpdatePosition(glm::vec3 position, bool overrideLerp, float /*offset*/) {
    if (m_AtEnd) return;
    FollowTo(position, overrideLerp);
}

// The first item steers itself here, while the others follow through UpdatePosition. Only x and y
// are tweened; z is just recorded in m_OverridePosition.
void FoodBehaviour::UpdateNext(glm::vec3 position, bool overrideLerp, float offset, bool isFirst) {
    if (m_AtEnd) return;
    if (!isFirst) {
        FoodBehaviour::UpdatePosition(position, overrideLerp, offset);
        return;
    }
    engine::Transform& transform = GetTransform();
    // Overriding jumps to the target x; otherwise the item covers the m_Lerp share of the gap.
    // From 0 towards 2 with a share of 0.5 it aims at 1.
    const float x = glm::mix(transform.GetPosition().x, position.x, overrideLerp ? 1.0f : m_Lerp);
    const float y = overrideLerp ? kStackHeight : 0.0f;
    // Only ever grows, so sliding back does not make doors already passed count again.
    m_MaxZ = std::max(m_MaxZ, position.z);
    engine::Tweens::MoveX(transform, x, 0.1f);
    engine::Tweens::MoveY(transform, y, 0.1f);
    m_OverridePosition = glm::vec3(x, y, position.z);
}

void FoodBehaviour::GoToEndPizzaBox(PizzaBoxBehaviour* /*box*/) {}

void FoodBehaviour::UpdateOrder(int32_t index, FoodBehaviour* next, bool shouldScale, float scaleTime) {
    m_Index = index;
    m_Next = next;
    // The delay grows with scaleTime, 4 giving 0.2 s, so rising values along the stack make the
    // pulses run as a wave.
    if (shouldScale) Invoke(&FoodBehaviour::ScalePizza, scaleTime * 0.05f);
}

void FoodBehaviour::GetStolen(engine::Transform& target) {
    engine::Transform& transform = GetTransform();
    // Reparented first, because the two tweens below work in the target's local space and bring
    // the item to its origin, unrotated.
    transform.SetParent(&target, true);
    engine::Tweens::LocalRotateQuaternion(transform, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 0.05f);
    engine::Tweens::LocalMove(transform, glm::vec3(0.0f), 0.05f);
    WithAudio([](AudioManager& a) { a.PlayObstacleSound(); });
    EventManager::FoodDiedEvent().Raise(FoodData{this, m_Index, true, false});
    VibrationManager::Instance()->HapticStolen();
}

void FoodBehaviour::SetOverridePosition(glm::vec3 position) {
    m_OverridePosition = position;
}

void FoodBehaviour::GetSold(bool isRightSide, float z, bool /*atEnd*/) {
    // Must come before m_Index is cleared, since handlers need the slot that was sold.
    EventManager::FoodSoldEvent().Raise(FoodData{this, m_Index, false, false});
    // Out of the stack now: a slide into a void or a saw must not cost the runner the item that
    // took over this index. It stays collected so the passing runner cannot pick it up again.
    m_Index = -1;
    m_Next.Reset();
    if (!m_LevelEndReached) WithAudio([](AudioManager& a) { a.PlaySellSound(); });
    engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.GetPosition();
    position.z = z;
    transform.SetPosition(position);
    // The slide lasts 1 s, in which the object may be destroyed by other means, hence the Ref.
    engine::Ref<engine::GameObject> self(&GetGameObject());
    engine::Tweens::MoveX(transform, position.x + (isRightSide ? 2.0f : -2.0f), 1.0f).OnComplete([self] {
        if (self) engine::Destroy(self.Get());
    });
    VibrationManager::Instance()->HapticDeliver();
}

// Sends the item in an arc to its place at the table: x and z take 0.75 s while y rises to 1 above
// the spot in the first half and drops onto it in the second.
void FoodBehaviour::GoToTheTable(engine::Transform& target, float multiplier, int32_t index) {
    engine::Transform& transform = GetTransform();
    const glm::vec3 spot = target.GetPosition();
    engine::Ref<FoodBehaviour> self(this);
    engine::Ref<engine::GameObject> table(&target.GetGameObject());

    engine::Sequence hop = engine::Tweens::CreateSequence();
    hop.SetTarget(GetGameObject());
    // The random delay spreads the starts of items sent off together.
    hop.SetDelay(engine::Random::Range(0.05f, 0.2f));
    hop.Insert(0.0f, engine::Tweens::MoveX(transform, spot.x, 0.75f));
    hop.Insert(0.0f, engine::Tweens::MoveZ(transform, spot.z, 0.75f));
    hop.Insert(0.0f, engine::Tweens::MoveY(transform, spot.y + 1.0f, 0.375f));
    hop.Insert(0.375f, engine::Tweens::MoveY(transform, spot.y, 0.375f));
    // Item and table are checked separately: without the table the customer's reaction is skipped,
    // but a hamburger still pays.
    hop.OnComplete([self, table, multiplier, index] {
        if (!self) return;
        if (table) self->ReactCustomer(*table, index);
        if (self->Type == FoodType::Hamburger)
            self->RaiseMoneyAdded(TruncateMoney(multiplier * static_cast<float>(self->Price())), true);
        WithAudio([](AudioManager& a) { a.PlayServeSound(); });
    });

    // Tables left of the centre also shrink the item to 0.75. This tween is outside the sequence,
    // so it does not wait for the delay.
    if (spot.x < 0.0f) engine::Tweens::Scale(transform, 0.75f, 0.75f);
}

// The customer is looked up from the table through its parents; a table without one gives no
// reaction.
void FoodBehaviour::ReactCustomer(engine::GameObject& table, int32_t index) {
    if (CustomerBehaviour* customer = table.GetComponentInParent<CustomerBehaviour>())
        customer->React(true, index);
}

void FoodBehaviour::RaiseMoneyAdded(int32_t amount, bool atEnd) {
    EventManager::MoneyAddedEvent().Raise(
        MoneyAddedData{amount, engine::Ref<engine::GameObject>(&GetGameObject()), atEnd});
}

// Unless the registry lets burnt items finish, they are sold at the level end's z, with about even
// odds for either side.
void FoodBehaviour::SellOffIfBurnt(engine::TriggerVolume& levelEnd) {
    if (!Registry::BurntCanEnd() && m_BakedCount > 1)
        GetSold(engine::Random::Range(0, 100) < 50, levelEnd.GetTransform().GetPosition().z, true);
}

}  // namespace game
