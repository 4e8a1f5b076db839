/*
 * Moves the player forward through a level, steers it by touch drag and keeps the ordered stack of
 * collected items together with the money they are worth. Update advances and steers the runner
 * and then places the first living item, from which the rest of the stack follows. Events
 * connected in OnEnable change the stack, and each change goes through ReOrderFood and an
 * UpdateMoney overload that rewrites the coin caption. OnLevelLoad resets the per-run state and
 * must run before items can be created. At the end of a level, flags such as m_CanSpeedUp,
 * m_Overridden and m_AtEnd take control away from the player step by step while delayed calls
 * switch cameras, serve customers and park the runner.
 */
#include "game/runner/PlayerBehaviour.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Animator.h"
#include "engine/render/VirtualCamera.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/Config.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/Money.h"
#include "game/core/Registry.h"
#include "game/endarea/CustomerBehaviour.h"
#include "game/runner/CameraManager.h"
#include "game/runner/food/FoodBehaviour.h"
#include "game/runner/track/Door.h"
#include "game/screens/GuiManager.h"
#include "game/shop/ShopManager.h"

namespace game {
namespace {

constexpr float kFallbackDpi = 200.0f;
constexpr float kPenaltyDuration = 0.2f;
constexpr float kDoorLatch = 0.5f;
// With nothing to carry, the runner may reach 1.5 times m_MaxSpeed.
constexpr float kEmptyStackSpeedFactor = 1.5f;
constexpr float kCameraFollow = 0.05f;
// A share of m_ClampX, so the camera's sideways range scales with the width the runner can use.
constexpr float kCameraLagLimit = 0.4f;
constexpr float kOverrideFollow = 0.1f;
constexpr glm::vec3 kExtraDoughShift{0.0f, 0.005f, 0.24f};
constexpr const char* kShovelIdle = "ShovelIdle";
constexpr const char* kEndIdle = "EndIdle";
constexpr const char* kDance = "Dance";
const std::string kMoneyPrefix = "$ ";

// Cameras of the end of a level.
constexpr int32_t kRunToEndCamera = 1;
constexpr int32_t kParkedCamera = 2;
constexpr int32_t kStoreCamera = 4;
constexpr float kFinishLineSpeedFactor = 1.5f;
constexpr float kStoreExitSpeedFactor = 2.0f;
constexpr float kStoreCanvasScale = 3.0f;
constexpr float kCanvasMoveTime = 1.0f;
constexpr float kParkMoveTime = 0.9f;
constexpr float kParkTurnTime = 0.5f;
constexpr float kDanceTurnTime = 0.2f;

// Each filled end box adds a fifth of the base money.
constexpr float kEndBoxStep = 0.2f;
// Reached at 13 filled boxes: 1 + 0.2 * 13 = 3.6.
constexpr float kEndBoxFactorCap = 3.6f;
// Reached at 7 filled boxes: 1 + 0.2 * 7 = 2.4. Sales therefore stop growing earlier than end
// boxes do.
constexpr float kSaleFactorCap = 2.4f;
constexpr float kEndMoneyPulseScale = 1.5f;
constexpr float kEndMoneyPulseTime = 0.25f;

// Floating money texts.
constexpr glm::vec3 kPopupBack{0.0f, 0.0f, -1.0f};
constexpr glm::vec3 kTableLift{0.0f, 0.0f, 1.0f};
// Compared with a squared length, so popups merge within about 0.77 units.
constexpr float kMergeDistanceSquared = 0.6f;
constexpr float kTablePopupScale = 3.2f;
constexpr glm::vec3 kJitter{0.2f, 0.2f, 0.1f};
constexpr float kJitterFloor = 0.1f;
constexpr float kMergeFlight = 0.15f;
constexpr float kMergedAlpha = 0.5f;
constexpr float kMergedFade = 0.55f;
constexpr float kMergedFadeDelay = 0.05f;
constexpr float kPopupPulseScale = 1.6f;
constexpr float kPopupPulseTime = 0.08f;
constexpr float kTableRise = 3.0f;
constexpr float kTableRiseTime = 1.2f;
constexpr float kTableRiseDelay = 0.8f;
constexpr float kTableDriftTime = 0.8f;
constexpr float kTableDriftDelay = 0.4f;
constexpr float kTableFade = 1.5f;
constexpr float kTableFadeDelay = 1.0f;
constexpr float kCanvasPulseScale = 5.0f;
constexpr float kCanvasPulseTime = 0.3f;

// Steps by at most maxDelta and lands exactly on the target once it is within reach, so it can't
// overshoot or oscillate.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Widened to 64 bits first, because the absolute value of the smallest int32_t does not fit in 32
// bits.
int32_t SaturatingAbs(int32_t value) {
    return SaturateToInt32(std::abs(int64_t{value}));
}

// Out and back once, unless the target is already animating.
void Pulse(engine::Transform& transform, float scale, float duration) {
    if (engine::Tweens::IsTweening(transform)) return;
    // The two loops are one trip out and one back, so a pulse lasts twice the given duration.
    engine::Tweens::Scale(transform, scale, duration).SetLoops(2, engine::LoopType::Yoyo);
}

// The text's alpha to 0 with out-cubic easing; the tween dies with the text.
engine::Tween FadeOut(engine::Text& text, float duration) {
    // Both lambdas check the reference on each call, so a step that runs after the text is gone
    // reads 0 and writes nothing.
    engine::Ref<engine::Text> ref(&text);
    return engine::Tweens::To([ref] { return ref ? ref->GetAlpha() : 0.0f; },
                              [ref](float alpha) {
                                  if (engine::Text* t = ref.Get()) t->SetAlpha(alpha);
                              },
                              0.0f, duration, &text)
        .SetEase(engine::Ease::OutCubic);
}

// Last first; destruction is deferred, so the indices stay valid meanwhile.
void DestroyChildren(engine::GameObject& parent) {
    // Testing before decrementing lets the unsigned index stop at 0 and makes a parent without
    // children a no-op.
    for (size_t i = parent.GetChildCount(); i-- > 0;)
        if (engine::GameObject* child = parent.GetChild(i)) engine::Destroy(child);
}

}  // namespace

// Walks from the end of the stack and skips dead entries, so the result is the last living item,
// or the runner itself when none is left.
glm::vec3 PlayerBehaviour::GetTargetPosition() const {
    for (auto it = m_FoodBehaviours.rbegin(); it != m_FoodBehaviours.rend(); ++it)
        if (const FoodBehaviour* food = it->Get()) return food->GetTransform().GetPosition();
    return GetTransform().GetPosition();
}

// Dead references and items already in the stack are skipped. The order is refreshed once, after
// all insertions, and no money is added here, unlike in OnFoodCollected.
void PlayerBehaviour::AddFoods(const std::vector<engine::Ref<FoodBehaviour>>& foodBehaviours) {
    for (const auto& ref : foodBehaviours) {
        const FoodBehaviour* food = ref.Get();
        if (food && !Contains(*food)) m_FoodBehaviours.push_back(ref);
    }
    ReOrderFood(false);
}

void PlayerBehaviour::SetSpeed(int32_t speed) {
    m_LateralSpeed = static_cast<float>(speed);
}

Level* PlayerBehaviour::CurrentLevel() const {
    return m_Level.Get();
}

void PlayerBehaviour::Awake() {
    const float dpi = engine::Screen::Dpi();
    // Steer divides by this value, so a screen that reports zero or less gets the fallback
    // instead.
    m_Dpi = dpi > 0.0f ? dpi : kFallbackDpi;
    m_FoodBehaviours.clear();
    m_LateralSpeed = static_cast<float>(Registry::Speed());
    // The value m_ForwardSpeed holds at this point becomes the baseline. OnLevelLoad replaces it
    // when the config supplies a forward speed.
    m_MaxSpeed = m_DefaultSpeed = m_ForwardSpeed;
}

// The handlers capture this, so each connection made here has its counterpart in OnDisable. A new
// subscription needs both, or its handler would go on firing while the component is disabled.
void PlayerBehaviour::OnEnable() {
    m_LevelLoadedConnection =
        EventManager::LevelLoadedEvent().Connect([this](engine::Ref<Level> level) { OnLevelLoad(level); });
    m_FoodCollectedConnection = EventManager::FoodCollectedEvent().Connect(
        [this](engine::Ref<FoodBehaviour> food) { OnFoodCollected(food); });
    m_FoodDiedConnection =
        EventManager::FoodDiedEvent().Connect([this](FoodData data) { OnFoodDeath(data); });
    m_MoneyAddedConnection =
        EventManager::MoneyAddedEvent().Connect([this](MoneyAddedData data) { UpdateMoney(data); });
    m_ServeReadyConnection = EventManager::ServeButtonReadyEvent().Connect(
        [this](const CustomerRefs& customers) { OnServeButtonReady(customers); });
    m_ServePressedConnection =
        EventManager::ServeButtonPressedEvent().Connect([this] { OnServeButtonPressed(); });
    m_FoodSoldConnection = EventManager::FoodSoldEvent().Connect([this](FoodData data) { OnFoodSold(data); });
    m_LevelEndConnection = EventManager::LevelEndReached().Connect([this] { OnLevelEndReached(); });
    m_FoodReachedEndConnection =
        EventManager::FoodReachedEnd().Connect([this](FoodData data) { OnFoodReachedEnd(data); });
}

void PlayerBehaviour::OnDisable() {
    m_LevelLoadedConnection.Disconnect();
    m_FoodCollectedConnection.Disconnect();
    m_FoodDiedConnection.Disconnect();
    m_MoneyAddedConnection.Disconnect();
    m_ServeReadyConnection.Disconnect();
    m_ServePressedConnection.Disconnect();
    m_FoodSoldConnection.Disconnect();
    m_LevelEndConnection.Disconnect();
    m_FoodReachedEndConnection.Disconnect();
}

void PlayerBehaviour::Start() {
    const Config* config = Config::Instance();
    // A configured side speed wins over the Registry value read in Awake; without one, that value
    // stays.
    if (const auto sideSpeed = config->GetSideSpeed()) m_LateralSpeed = *sideSpeed;
    // The flag is set right after the grant, so later starts skip it for as long as the flag
    // holds.
    if (!Registry::EarnedInitialMoney()) {
        if (const auto initialMoney = config->GetInitialMoney()) {
            UpdateTotalMoney(*initialMoney, true, glm::vec3(0.0f), false, true);
            Registry::SetEarnedInitialMoney(true);
        }
    }
}

// Puts the runner back to its starting state. The order matters: the transform is reset before
// m_CameraX is read from it, the configured speed is taken before it is copied into the running
// speeds, and the level is stored before extra dough is created.
void PlayerBehaviour::OnLevelLoad(engine::Ref<Level> level) {
    m_Doors.clear();
    m_PositiveTexts.clear();
    m_NegativeTexts.clear();
    m_FoodBehaviours.clear();

    // The object shown again is the caption's grandparent, which FinishLevelDelayed hides at the
    // end of a level.
    if (engine::Text* coinText = m_CoinText.Get()) {
        engine::GameObject* parent = coinText->GetGameObject().GetParent();
        if (engine::GameObject* holder = parent ? parent->GetParent() : nullptr) holder->SetActive(true);
    }
    engine::Transform& transform = GetTransform();
    transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetPosition(glm::vec3(0.0f));

    if (const auto forwardSpeed = Config::Instance()->GetForwardSpeed()) m_DefaultSpeed = *forwardSpeed;

    if (engine::RectTransform* canvas = m_CanvasTransform.Get()) {
        engine::Transform& canvasTransform = canvas->GetTransform();
        canvasTransform.SetLocalPosition(m_CanvasStartPosition);
        canvasTransform.SetLocalScale(glm::vec3(1.0f));
        canvasTransform.SetLocalEulerAngles(glm::vec3(m_CanvasStartAngle, 0.0f, 0.0f));
    }

    // The runner stands still until a touch begins; Update sets this flag.
    m_ShouldMove = false;
    m_CanSpeedUp = true;
    if (engine::VirtualCamera* camera = m_CameraOffset.Get()) camera->SetOffsetExtension(glm::vec3(0.0f));
    // The position was just set to zero, so the camera starts centred with no leftover lag from
    // the last run.
    m_CameraX = transform.GetPosition().x;

    m_Money = m_EndBoxCount = m_EndMoney = m_BaseMoney = 0;
    m_Overridden = m_LevelEndReached = m_AtEnd = false;
    m_FirstDough = true;
    m_ForwardSpeed = m_MaxSpeed = m_DefaultSpeed;

    if (engine::GameObject* shovel = m_Shovel.Get()) shovel->SetActive(true);
    if (auto* animator = GetGameObject().GetComponentInChildren<engine::Animator>())
        animator->Play(kShovelIdle);

    // With m_FirstDough just set, this takes the quiet branch of UpdateMoney: the caption shows
    // zero, no popup appears and the flag is used up. Items collected from here on do get a popup.
    UpdateMoney(0);
    // Must precede the loop below, since GetExtraDough reads the food type from m_Level and gives
    // up without one.
    m_Level = level;

    const auto menuUpgrades = Config::Instance()->GetMenuUpgradesActive();
    if (menuUpgrades && *menuUpgrades) {
        const int32_t count = Registry::ExtraDoughCount();
        for (int32_t i = 0; i < count; ++i) GetExtraDough();
    }
}

// The touch that starts the run is recorded before the game state is checked, so a press made
// while the game isn't yet playing still counts. Movement itself needs the Playing state, no
// settings panel and no open shop.
void PlayerBehaviour::Update() {
    if (m_AtEnd) return;

    if (engine::Input::TouchCount() > 0) {
        const engine::Touch& touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began) {
            m_ClickPosition = glm::vec3(touch.position, 0.0f);
            m_ShouldMove = true;
        }
    }

    const GameManager* manager = GameManager::Instance();
    if (!manager || manager->GameState() != GameState::Playing) return;
    if (const GuiManager* gui = GuiManager::Instance(); gui && gui->SettingsPanelActive) return;
    if (const ShopManager* shop = ShopManager::Instance(); shop && shop->IsShopOpen()) return;
    if (!m_ShouldMove) return;

    const float dt = engine::Time::DeltaTime();
    if (m_CanSpeedUp) {
        const float cap = m_FoodBehaviours.empty() ? kEmptyStackSpeedFactor * m_MaxSpeed : m_MaxSpeed;
        // The gain per second is m_MaxSpeed / m_RecoveryDuration, so going from 0 to full speed
        // takes m_RecoveryDuration. From the -0.5 * m_MaxSpeed that SetBack leaves, it takes one
        // and a half times as long.
        m_ForwardSpeed += dt * m_MaxSpeed / m_RecoveryDuration;
        // The cap drops back to m_MaxSpeed as soon as an item is carried, which cuts any excess
        // speed at once. While m_CanSpeedUp is false this block is skipped, and a speed set
        // elsewhere holds unchanged.
        m_ForwardSpeed = std::max(-m_MaxSpeed, std::min(m_ForwardSpeed, cap));
    }

    engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.GetPosition() + glm::vec3(0.0f, 0.0f, 1.0f) * m_ForwardSpeed * dt);
    // Steering comes before the follow chain, so the items are placed from this frame's final
    // position and not from the previous one.
    Steer();
    RunFollowChain();
}

void PlayerBehaviour::Steer() {
    engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.GetPosition();
    if (m_Overridden) {
        // Once overridden, touches are ignored and each call removes a tenth of the distance to
        // the centre: an x of 1.0 becomes 0.9, then 0.81.
        position.x += (0.0f - position.x) * kOverrideFollow;
        transform.SetPosition(position);
        return;
    }
    if (engine::Input::TouchCount() == 0) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Moved) return;
    // Dividing by the dots per inch makes the drag depend on physical finger travel, not on
    // pixels. For example, 100 pixels at 200 dpi with a lateral speed of 10 and a frame of 0.02
    // gives 100 * 10 * 0.02 / 200 = 0.1 units.
    const float drag =
        (touch.position.x - m_ClickPosition.x) * m_LateralSpeed * engine::Time::DeltaTime() / m_Dpi;
    position.x = std::clamp(position.x + drag, -m_ClampX, m_ClampX);
    transform.SetPosition(position);
    // Moving the reference point along with the finger makes the next drag count only the new
    // travel. Without this, the whole distance since the touch began would be added again each
    // frame.
    m_ClickPosition = glm::vec3(touch.position, 0.0f);
}

// Starts at the nearest entry still alive; each item places its successor.
void PlayerBehaviour::RunFollowChain() {
    for (const auto& ref : m_FoodBehaviours) {
        if (FoodBehaviour* food = ref.Get()) {
            food->UpdatePosition(GetTransform().GetPosition(), true, 0.0f);
            return;
        }
    }
}

// Lets the camera trail the runner sideways. m_CameraX closes a twentieth of the gap per call,
// stays within the lag limit and moves no faster than m_CameraSpeed. With x at 2, m_ClampX at 3
// and m_CameraX at 0, the limit is 1.2 and the goal 0.1.
void PlayerBehaviour::LateUpdate() {
    if (!m_ShouldMove) return;
    const float x = GetTransform().GetPosition().x;
    const float limit = kCameraLagLimit * m_ClampX;
    float goal = m_CameraX + (x - m_CameraX) * kCameraFollow;
    goal = std::max(-limit, std::min(goal, limit));
    m_CameraX = MoveTowards(m_CameraX, goal, m_CameraSpeed * engine::Time::DeltaTime());
    // The offset is relative to the runner, so its own x is subtracted: a camera x of 0.1 with the
    // runner at 2 gives -1.9.
    if (engine::VirtualCamera* camera = m_CameraOffset.Get())
        camera->SetOffsetExtension(glm::vec3(m_CameraX - x, 0.0f, 0.0f));
}

// Tells each living item its index, its direct successor and its distance from the end. With three
// entries the last argument runs 3, 2, 1. The successor is null for the last item and also when
// the next entry is dead. Dead entries still occupy an index, so call this after each insertion or
// removal that should close the gaps.
void PlayerBehaviour::ReOrderFood(bool shouldScale) {
    const size_t n = m_FoodBehaviours.size();
    for (size_t i = 0; i < n; ++i) {
        FoodBehaviour* food = m_FoodBehaviours[i].Get();
        if (!food) continue;
        FoodBehaviour* next = i + 1 < n ? m_FoodBehaviours[i + 1].Get() : nullptr;
        food->UpdateOrder(static_cast<int32_t>(i), next, shouldScale, static_cast<float>(n - i));
    }
}

bool PlayerBehaviour::Contains(const FoodBehaviour& food) const {
    return std::any_of(m_FoodBehaviours.begin(), m_FoodBehaviours.end(),
                       [&food](const engine::Ref<FoodBehaviour>& entry) { return entry.Get() == &food; });
}

// A dead item or one already in the stack is ignored, so a repeated event can't pay twice. The
// item is added before the money is updated because UpdateMoney takes the popup's origin from the
// back of the stack.
void PlayerBehaviour::OnFoodCollected(engine::Ref<FoodBehaviour> pizza) {
    FoodBehaviour* food = pizza.Get();
    if (!food || Contains(*food)) return;
    m_FoodBehaviours.push_back(pizza);
    ParentToLevel(*food);
    ReOrderFood(true);
    UpdateMoney(food->Price());
}

// Prefers the GameManager's current level over the one stored by OnLevelLoad, and makes the item a
// root object when neither exists.
void PlayerBehaviour::ParentToLevel(FoodBehaviour& food) {
    Level* level = nullptr;
    if (const GameManager* manager = GameManager::Instance()) level = manager->CurrentLevel.Get();
    if (!level) level = m_Level.Get();
    if (!level) {
        engine::Debug::LogWarning("PlayerBehaviour: no level to hold a collected item; it becomes a root");
        food.GetGameObject().SetParent(nullptr, true);
        return;
    }
    food.GetGameObject().SetParent(&level->GetGameObject(), true);
}

// Removes the item at the given index and everything behind it. The items behind are scattered,
// and the positive prices of all of them are lost in a single payment. With prices 5, 3, 4 and
// index 1, the 4 is thrown, the loss is 4 + 3 = 7 and only the 5 stays.
void PlayerBehaviour::OnFoodDeath(const FoodData& data) {
    const auto count = static_cast<int64_t>(m_FoodBehaviours.size());
    // Also rejects any index when the stack is empty, so the unsigned loop start below can't wrap
    // around.
    if (data.Index < 0 || data.Index > count - 1) return;
    const auto index = static_cast<size_t>(data.Index);

    int32_t lost = 0;
    // Going from the end down to the index means an erase never shifts an entry still to be
    // visited, and the index itself stays valid.
    for (size_t k = m_FoodBehaviours.size() - 1; k > index; --k) {
        FoodBehaviour* food = m_FoodBehaviours[k].Get();
        // A dead entry has nothing to throw; it leaves the stack all the same.
        m_FoodBehaviours.erase(m_FoodBehaviours.begin() + static_cast<std::ptrdiff_t>(k));
        if (!food) continue;
        if (food->Price() > 0) lost = SaturatingAdd(lost, food->Price());
        Scatter(*food);
    }

    FoodBehaviour* dying = m_FoodBehaviours[index].Get();
    if (dying && dying->Price() >= 1) lost = SaturatingAdd(lost, dying->Price());

    // The payment is made while the dying item is still in the stack and can serve as the popup's
    // origin; if it is already dead, the runner stands in.
    MoneyAddedData money;
    money.Money = -lost;
    money.Origin = dying ? &dying->GetGameObject() : &GetGameObject();
    money.AtEnd = false;
    UpdateMoney(money);

    m_FoodBehaviours.erase(m_FoodBehaviours.begin() + static_cast<std::ptrdiff_t>(index));
    ReOrderFood(false);

    // If both flags are set, SetBack runs last and its stronger backward speed is the one that
    // holds.
    if (data.ShouldSlowDown) SlowDown();
    if (data.ShouldSetBack) SetBack();
}

// Thrown a little forward with a hop; the item can be collected again where it lands.
void PlayerBehaviour::Scatter(FoodBehaviour& food) {
    engine::Transform& transform = food.GetTransform();
    const glm::vec3 target = GenerateRandomVector(transform.GetPosition());
    engine::Tweens::MoveX(transform, target.x, 0.5f);
    engine::Tweens::MoveZ(transform, target.z, 0.5f);
    // Up and down take 0.25 each, so the hop ends together with the 0.5 slide in x and z. The
    // target height is the item's own, since GenerateRandomVector leaves y alone.
    engine::Tweens::MoveY(transform, target.y + 0.3f, 0.25f).SetLoops(2, engine::LoopType::Yoyo);
}

// The sideways shift is clamped to the range the runner can reach, so a scattered item remains
// collectable. In z it lands 0.3 to 0.5 ahead.
glm::vec3 PlayerBehaviour::GenerateRandomVector(const glm::vec3& target) const {
    const float x = std::clamp(target.x + engine::Random::Range(-0.1f, 0.1f), -m_ClampX, m_ClampX);
    const float z = target.z + engine::Random::Range(0.3f, 0.5f);
    return {x, target.y, z};
}

// Pushes the runner gently backward. With the ramp switched off, the speed holds until
// StartSpeedingUp: an m_MaxSpeed of 10 gives -1 for 0.2, about 0.2 units back.
void PlayerBehaviour::SlowDown() {
    m_CanSpeedUp = false;
    m_ForwardSpeed = -m_MaxSpeed / 10.0f;
    Invoke(&PlayerBehaviour::StartSpeedingUp, kPenaltyDuration);
}

// Works like SlowDown but five times as strong: an m_MaxSpeed of 10 gives -5 for 0.2, about 1 unit
// back.
void PlayerBehaviour::SetBack() {
    m_CanSpeedUp = false;
    m_ForwardSpeed = -0.5f * m_MaxSpeed;
    Invoke(&PlayerBehaviour::StartSpeedingUp, kPenaltyDuration);
}

void PlayerBehaviour::StartSpeedingUp() {
    m_CanSpeedUp = true;
}

// Applies a door's effect at most once per level, since m_Doors is cleared only on level load.
// After one door takes effect, others are ignored for kDoorLatch, so two doors side by side can't
// both count. A door touched during that time isn't recorded and can still work later.
void PlayerBehaviour::OnTriggerEnter(engine::TriggerVolume& other) {
    engine::GameObject& object = other.GetGameObject();
    if (!object.CompareTag("Door") || m_EnteredDoor) return;
    Door* door = object.GetComponent<Door>();
    if (!door) return;
    const bool known = std::any_of(m_Doors.begin(), m_Doors.end(),
                                   [door](const engine::Ref<Door>& entry) { return entry.Get() == door; });
    if (known) return;
    m_Doors.push_back(door);
    door->ProcessDoor(*this);
    m_EnteredDoor = true;
    Invoke(&PlayerBehaviour::ReleaseDoorStatus, kDoorLatch);
}

void PlayerBehaviour::ReleaseDoorStatus() {
    m_EnteredDoor = false;
}

// Creates one starting item from the template at the level's food type. It needs m_Level, so
// OnLevelLoad has to have stored it.
void PlayerBehaviour::GetExtraDough() {
    const Level* level = m_Level.Get();
    if (!level) {
        engine::Debug::LogError("PlayerBehaviour: extra dough needs a loaded level");
        return;
    }
    const int32_t type = level->Type;
    // The sign is tested before the cast, because a negative type would turn into a huge index.
    if (type < 0 || static_cast<size_t>(type) >= m_FoodPrefabs.size() || !m_FoodPrefabs[size_t(type)]) {
        engine::Debug::LogError(
            engine::Format("PlayerBehaviour: no raw item template for food type {0}", type));
        return;
    }

    engine::GameObject* created = engine::Instantiate(*m_FoodPrefabs[size_t(type)], &GetGameObject());
    if (!created) return;
    if (FoodBehaviour* food = created->GetComponent<FoodBehaviour>()) food->GetOpenedAtStart();
    engine::Transform& transform = created->GetTransform();
    // The shift is added to the template's own local placement and does not replace it.
    transform.SetLocalPosition(transform.GetLocalPosition() + kExtraDoughShift);

    // Places the items right away, because Update returns before its own call to the chain until a
    // touch has started the run.
    RunFollowChain();
}

// Swaps the hand model under its parent. The arguments are checked before the old children are
// destroyed, so a rejected call leaves the current hand in place.
void PlayerBehaviour::ChangeHand(const engine::TemplatePtr& handPrefab) {
    engine::GameObject* parent = m_HandParent.Get();
    if (!handPrefab || !parent) {
        engine::Debug::LogError("PlayerBehaviour: ChangeHand needs a hand template and a hand parent");
        return;
    }
    DestroyChildren(*parent);
    engine::GameObject* hand = engine::Instantiate(*handPrefab, parent);
    if (!hand) return;
    engine::Transform& transform = hand->GetTransform();
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The idle animation is started only when a level is stored; before that, the new hand keeps
    // its default state.
    if (m_Level)
        if (auto* animator = hand->GetComponent<engine::Animator>()) animator->Play(kShovelIdle);
}

void PlayerBehaviour::ChangeShovel(const engine::TemplatePtr& shovelPrefab) {
    engine::GameObject* parent = m_ShovelParent.Get();
    if (!shovelPrefab || !parent) {
        engine::Debug::LogError("PlayerBehaviour: ChangeShovel needs a shovel template and a shovel parent");
        return;
    }
    DestroyChildren(*parent);
    engine::GameObject* shovel = engine::Instantiate(*shovelPrefab, parent);
    if (!shovel) return;
    engine::Transform& transform = shovel->GetTransform();
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // OnLevelLoad and FinishLevelDelayed show and hide the shovel through this reference, so it
    // has to follow the swap.
    m_Shovel = shovel;
}

// The first call after a level load changes the caption without a popup. Later calls build the
// event data themselves, with the last stack item as origin, or the runner if the stack is empty
// or that item is dead.
void PlayerBehaviour::UpdateMoney(int32_t addition) {
    if (m_FirstDough) {
        m_Money = std::max(0, SaturatingAdd(m_Money, addition));
        RefreshCoinText();
        m_FirstDough = false;
        return;
    }
    MoneyAddedData data;
    data.Money = addition;
    if (!m_FoodBehaviours.empty())
        if (FoodBehaviour* last = m_FoodBehaviours.back().Get()) data.Origin = &last->GetGameObject();
    if (!data.Origin) data.Origin = &GetGameObject();
    data.AtEnd = false;
    UpdateMoney(data);
}

// Changes the carried money and shows the change as a floating text. The total never falls below
// zero, yet the popup shows the full loss: 5 coins with a change of -7 leave 0 and a popup of 7. A
// new popup close to an older one of the same sign is merged into it.
void PlayerBehaviour::UpdateMoney(const MoneyAddedData& data) {
    m_Money = std::max(0, SaturatingAdd(m_Money, data.Money));
    RefreshCoinText();
    if (data.Money == 0) return;
    // The total and caption are already up to date here, so a missing template costs only the
    // visual effect.
    if (!m_CoinTextPrefab || !m_CoinTextPrefab->IsValid()) {
        engine::Debug::LogWarning(engine::Format(
            "PlayerBehaviour: no money popup template; {0} shows in the caption only", data.Money));
        return;
    }

    const bool gain = data.Money > 0;
    const bool tableGain = gain && data.AtEnd;
    const engine::GameObject* origin = data.Origin.Get();
    const glm::vec3 originPosition = (origin ? *origin : GetGameObject()).GetTransform().GetPosition();

    engine::GameObject* popup = engine::Instantiate(*m_CoinTextPrefab, LevelObject());
    engine::Transform& transform = popup->GetTransform();
    // The template's own placement is the popup's offset from the item and its turn.
    const glm::vec3 spawn = originPosition + transform.GetLocalPosition() + kPopupBack;
    const glm::quat rotation = transform.GetLocalRotation();
    transform.SetPosition(tableGain ? spawn + kTableLift : spawn);
    transform.SetRotation(rotation);
    engine::Text* text = popup->GetComponentInChildren<engine::Text>();
    if (!text) {
        engine::Debug::LogError("PlayerBehaviour: the money popup template holds no text");
        engine::Destroy(popup);
        return;
    }
    if (tableGain) transform.SetLocalScale(glm::vec3(kTablePopupScale));

    engine::Text* target = nullptr;
    // Gains and losses are kept in separate lists, so they never cancel out in one text. Destroyed
    // texts are skipped, and the first one near enough wins.
    for (const auto& ref : gain ? m_PositiveTexts : m_NegativeTexts) {
        engine::Text* candidate = ref.Get();
        if (!candidate) continue;
        const glm::vec3 away = candidate->GetTransform().GetPosition() - spawn;
        if (glm::dot(away, away) < kMergeDistanceSquared) {
            target = candidate;
            break;
        }
    }

    int64_t amount = std::abs(int64_t{data.Money});
    // Adds the amount the older popup already shows, so its text doubles as the running sum. The 2
    // is the length of kMoneyPrefix and must change with it. With "$ 12" on screen and a gain of
    // 5, the sum is 17; text that can't be parsed counts as 0.
    if (target) amount += engine::ParseInt64(std::string_view(target->GetText()).substr(2)).value_or(0);
    const int32_t shown = SaturateToInt32(amount);
    if (target)
        MergePopup(*popup, *text, *target, data, shown);
    else
        KeepPopup(*popup, *text, data, shown);
}

// The new popup flies into the older one and disappears, while the older one takes over the sum.
// The new text isn't added to the lists, so later popups can't merge into something about to
// vanish.
void PlayerBehaviour::MergePopup(engine::GameObject& popup, engine::Text& text, engine::Text& target,
                                 const MoneyAddedData& data, int32_t amount) {
    const bool gain = data.Money > 0;
    engine::Transform& transform = popup.GetTransform();
    const glm::vec3 goal = target.GetTransform().GetPosition();
    const glm::vec3 jitter = GenerateRandomVector(kJitter.x, kJitter.y, kJitter.z);
    transform.SetPosition(goal + jitter + (gain && data.AtEnd ? kTableLift : glm::vec3(0.0f)));
    engine::Tweens::Move(transform, goal, kMergeFlight);

    // The flying text shows only its own signed change, while the target shows the combined
    // amount.
    text.SetText(kMoneyPrefix + engine::ToString(data.Money, "0"));
    target.SetText(kMoneyPrefix + engine::ToString(amount, "0"));
    glm::vec4 color = gain ? m_Green : m_Red;
    color.a = kMergedAlpha;
    text.SetColor(color);
    engine::Ref<engine::GameObject> self(&popup);
    // Delay and fade together take 0.6, longer than the 0.15 flight, so the popup arrives before
    // it is destroyed.
    FadeOut(text, kMergedFade).SetDelay(kMergedFadeDelay).OnComplete([self] {
        if (self) engine::Destroy(self.Get());
    });
    Pulse(target.GetTransform(), kPopupPulseScale, kPopupPulseTime);
}

// Keeps the popup as a target for later merges by recording its text under its sign. Losses and
// gains away from the tables stop after the pulse and get no fade here.
void PlayerBehaviour::KeepPopup(engine::GameObject& popup, engine::Text& text, const MoneyAddedData& data,
                                int32_t amount) {
    const bool gain = data.Money > 0;
    (gain ? m_PositiveTexts : m_NegativeTexts).emplace_back(&text);
    Pulse(text.GetTransform(), kPopupPulseScale, kPopupPulseTime);
    text.SetColor(gain ? m_Green : m_Red);
    text.SetText(kMoneyPrefix + engine::ToString(amount, "0"));
    if (!gain || !data.AtEnd) return;

    // Table earnings rise, drift to the centre and fade; the empty holder stays.
    engine::Transform& transform = popup.GetTransform();
    // Drift runs from 0.4 to 1.2, rise from 0.8 to 2.0 and fade from 1.0 to 2.5, so the text is
    // destroyed after both movements end. The rise is relative to the spawn height, while the
    // drift goes to x = 0.
    engine::Tweens::MoveY(transform, kTableRise, kTableRiseTime).SetRelative().SetDelay(kTableRiseDelay);
    engine::Tweens::MoveX(transform, 0.0f, kTableDriftTime).SetDelay(kTableDriftDelay);
    engine::Ref<engine::Text> self(&text);
    FadeOut(text, kTableFade).SetDelay(kTableFadeDelay).OnComplete([self] {
        if (self) engine::Destroy(self.Get());
    });
    if (engine::RectTransform* canvas = m_CanvasTransform.Get())
        Pulse(canvas->GetTransform(), kCanvasPulseScale, kCanvasPulseTime);
}

// Each of x and y at least 0.1 away from zero, keeping its sign; z in [z / 2, z].
glm::vec3 PlayerBehaviour::GenerateRandomVector(float x, float y, float z) const {
    // Keeps a merging popup from starting right on top of its target: with a range of 0.2, a draw
    // of 0.03 becomes 0.1 and -0.03 becomes -0.1. Zero counts as positive.
    const auto awayFromZero = [](float v) {
        if (std::fabs(v) >= kJitterFloor) return v;
        return v < 0.0f ? -kJitterFloor : kJitterFloor;
    };
    const float jx = awayFromZero(engine::Random::Range(-x, x));
    const float jy = awayFromZero(engine::Random::Range(-y, y));
    return {jx, jy, engine::Random::Range(z / 2.0f, z)};
}

// Shows m_Money. UpdateEndMoney writes m_EndMoney into the same text, so whichever ran last is
// what the player sees.
void PlayerBehaviour::RefreshCoinText() {
    if (engine::Text* text = m_CoinText.Get()) text->SetText(kMoneyPrefix + engine::ToString(m_Money, "0"));
}

// The total isn't kept here but in the GuiManager; without one, the coins are logged and not
// added.
void PlayerBehaviour::UpdateTotalMoney(int32_t count, bool initial, glm::vec3 position, bool reward,
                                       bool processAtEnd) {
    if (GuiManager* gui = GuiManager::Instance())
        gui->UpdateTotalMoney(count, initial, position, reward, processAtEnd);
    else
        engine::Debug::LogError(
            engine::Format("PlayerBehaviour: no GuiManager; {0} coins are not added", count));
}

// Uses the same preference as ParentToLevel, but returns null when there is no level.
engine::GameObject* PlayerBehaviour::LevelObject() const {
    Level* level = nullptr;
    if (const GameManager* manager = GameManager::Instance()) level = manager->CurrentLevel.Get();
    if (!level) level = m_Level.Get();
    return level ? &level->GetGameObject() : nullptr;
}

// Changes the carried money without a popup and, if asked, turns the amount into coins for the
// total. The sign is dropped for the coins, so a sale passes a negative amount: -10 with 5 filled
// boxes takes 10 from m_Money and pays 10 * 2.0 = 20 coins.
void PlayerBehaviour::UpdateMoney(int32_t addition, bool updateTotal, glm::vec3 position) {
    m_Money = std::max(0, SaturatingAdd(m_Money, addition));
    RefreshCoinText();
    if (!updateTotal) return;
    const float factor =
        std::clamp(1.0f + kEndBoxStep * static_cast<float>(m_EndBoxCount), 1.0f, kSaleFactorCap);
    const int32_t coins = SaturatingAbs(TruncateMoney(factor * static_cast<float>(addition)));
    m_EndMoney = SaturatingAdd(m_EndMoney, coins);
    UpdateTotalMoney(coins, false, position, false, true);
}

// Moves a sold item's price from the carried money to the total. Items not in the stack are
// ignored, which also guarantees that the search below finds an entry to erase.
void PlayerBehaviour::OnFoodSold(const FoodData& data) {
    FoodBehaviour* food = data.FoodBehaviour.Get();
    if (!food || !Contains(*food)) return;
    m_FoodBehaviours.erase(
        std::find_if(m_FoodBehaviours.begin(), m_FoodBehaviours.end(),
                     [food](const engine::Ref<FoodBehaviour>& entry) { return entry.Get() == food; }));
    ReOrderFood(false);
    // A burnt item leaves without money changing hands.
    const int32_t price = food->Price();
    UpdateMoney(price > 0 ? -price : 0, price > 0, food->GetTransform().GetPosition());
}

// The speed, camera and money snapshot are set on the first call only, so a repeated event can't
// apply a later m_Money as the base. m_BaseMoney is what the end boxes multiply.
void PlayerBehaviour::OnLevelEndReached() {
    if (!m_LevelEndReached) {
        if (const GuiManager* gui = GuiManager::Instance()) {
            if (engine::RectTransform* settings = gui->SettingsButton.Get())
                settings->GetGameObject().SetActive(true);
            if (engine::RectTransform* restart = gui->RestartButton.Get())
                restart->GetGameObject().SetActive(false);
        }
        // With the ramp left on, Update would clamp the 1.5 times speed back to m_MaxSpeed while
        // items are carried.
        m_CanSpeedUp = false;
        m_BaseMoney = m_Money;
        m_ForwardSpeed = kFinishLineSpeedFactor * m_MaxSpeed;
        ChangeCamera(kRunToEndCamera);
    }
    m_Overridden = true;
    m_LevelEndReached = true;
}

// The customers are kept because OnServeButtonPressed needs them later, when the button event
// brings no list of its own.
void PlayerBehaviour::OnServeButtonReady(const CustomerRefs& customers) {
    m_Customers = customers;
    Invoke(&PlayerBehaviour::EnterStore, kEnterStoreDelay);
}

// Stops the runner. Zero speed holds only because the ramp is switched off as well; otherwise
// Update would accelerate again.
void PlayerBehaviour::EnterStore() {
    m_CanSpeedUp = false;
    m_ForwardSpeed = 0.0f;
    m_BaseMoney = m_Money;
    ChangeCamera(kStoreCamera);
    TweenCanvas(m_CanvasEndAngle, m_CanvasEndPosition, kStoreCanvasScale);
    m_Overridden = true;
}

// Lines up the food spots of all customers with a table, in customer order, and sends the first
// items of the stack to them one to one. Two customers with 2 and 1 spots and a stack of 5 serve 3
// items, with spot indices 0, 1, 0, and 2 items stay behind.
void PlayerBehaviour::OnServeButtonPressed() {
    struct Spot {
        engine::Transform* target;
        float multiplier;
        int32_t index;  // within its customer's spots
    };
    std::vector<Spot> spots;
    for (const auto& ref : m_Customers) {
        const CustomerBehaviour* customer = ref.Get();
        if (!customer || !customer->HasTable()) continue;
        const auto& targets = customer->FoodTargets();
        for (size_t j = 0; j < targets.size(); ++j) {
            engine::GameObject* spot = targets[j].Get();
            if (!spot) {
                engine::Debug::LogWarning(
                    engine::Format("PlayerBehaviour: a food spot of customer '{0}' is gone",
                                   customer->GetGameObject().GetName()));
                continue;
            }
            spots.push_back({&spot->GetTransform(), customer->Multiplier(), static_cast<int32_t>(j)});
        }
    }

    // Whichever is shorter decides, so surplus spots stay empty and surplus items stay in the
    // stack.
    const size_t served = std::min(spots.size(), m_FoodBehaviours.size());
    // A copy is needed because the loop erases from m_FoodBehaviours, which shifts the positions
    // of the remaining entries.
    const std::vector<engine::Ref<FoodBehaviour>> plates(m_FoodBehaviours.begin(),
                                                         m_FoodBehaviours.begin() + std::ptrdiff_t(served));
    // The stack is not re-ordered: the items left keep their places.
    for (size_t i = 0; i < served; ++i) {
        const auto entry = std::find(m_FoodBehaviours.begin(), m_FoodBehaviours.end(), plates[i]);
        if (entry != m_FoodBehaviours.end()) m_FoodBehaviours.erase(entry);
        if (FoodBehaviour* food = plates[i].Get())
            food->GoToTheTable(*spots[i].target, spots[i].multiplier, spots[i].index);
    }

    // A negative index leaves the store at once; otherwise the exit waits for kExitStoreDelay.
    if (Registry::LastOpenedCustomerIndex() < 0)
        ExitStore();
    else
        Invoke(&PlayerBehaviour::ExitStore, kExitStoreDelay);
}

// Resumes the run at twice m_MaxSpeed with the ramp still off, so that speed holds. Base and end
// money restart from what is carried now, and m_Overridden stays set from EnterStore, which keeps
// the runner on the centre line.
void PlayerBehaviour::ExitStore() {
    m_CanSpeedUp = false;
    m_BaseMoney = m_EndMoney = m_Money;
    m_ForwardSpeed = kStoreExitSpeedFactor * m_MaxSpeed;
    ChangeCamera(kRunToEndCamera);
    TweenCanvas(m_CanvasStartAngle, m_CanvasStartPosition, 1.0f);
    UpdateEndMoney();
}

// Turn, move and scale share one duration so that they finish together. While they run,
// KeepPopup's canvas pulse is skipped, because Pulse leaves a tweening transform alone.
void PlayerBehaviour::TweenCanvas(float angle, const glm::vec3& position, float scale) {
    engine::RectTransform* canvas = m_CanvasTransform.Get();
    if (!canvas) return;
    engine::Transform& transform = canvas->GetTransform();
    engine::Tweens::LocalRotateQuaternion(transform, engine::EulerToQuat({angle, 0.0f, 0.0f}),
                                          kCanvasMoveTime);
    engine::Tweens::LocalMove(transform, position, kCanvasMoveTime);
    engine::Tweens::Scale(transform, scale, kCanvasMoveTime);
}

// Recomputes the end money from the base for each item that fills a box; it replaces the old value
// and does not add to it. The count rises afterwards, so the first box pays the plain base: a base
// of 100 gives 100, 120, 140 and so on, up to 360 from the 14th box. In restaurant mode nothing
// happens here.
void PlayerBehaviour::OnFoodReachedEnd(const FoodData&) {
    const GameManager* manager = GameManager::Instance();
    if (manager && manager->UseRestaurant) return;
    const float factor =
        std::clamp(1.0f + kEndBoxStep * static_cast<float>(m_EndBoxCount), 1.0f, kEndBoxFactorCap);
    m_EndMoney = TruncateMoney(factor * static_cast<float>(m_BaseMoney));
    UpdateEndMoney();
    m_EndBoxCount = SaturatingAdd(m_EndBoxCount, 1);
}

void PlayerBehaviour::UpdateEndMoney() {
    engine::Text* text = m_CoinText.Get();
    if (!text) return;
    text->SetText(kMoneyPrefix + engine::ToString(m_EndMoney, "0"));
    engine::GameObject* holder = text->GetGameObject().GetParent();
    if (!holder) return;
    engine::Transform& transform = holder->GetTransform();
    // Pulse ignores a target that is already animating, so the running tween is ended first and
    // each update gets its own pulse. The scale is reset because a killed tween can stop halfway,
    // and the next pulse would then return to the wrong size.
    if (engine::Tweens::IsTweening(transform)) {
        engine::Tweens::Kill(transform);
        transform.SetLocalScale(glm::vec3(1.0f));
    }
    Pulse(transform, kEndMoneyPulseScale, kEndMoneyPulseTime);
}

// Keeps a reference to the target's object, not its transform, so the delayed step can tell
// whether it still exists.
void PlayerBehaviour::FinishLevel(engine::Transform& target) {
    m_LevelEndTarget = &target.GetGameObject();
    ChangeCamera(kParkedCamera);
    Invoke(&PlayerBehaviour::FinishLevelDelayed, kFinishLevelDelay);
}

// Parks the runner at the stored spot and hides the shovel and caption. The trigger has to come
// before the shovel is switched off, since an active shovel is its condition.
void PlayerBehaviour::FinishLevelDelayed() {
    if (engine::GameObject* shovel = m_Shovel.Get(); shovel && shovel->IsActiveSelf()) {
        if (auto* animator = GetGameObject().GetComponentInChildren<engine::Animator>())
            animator->SetTrigger(kEndIdle);
    }
    if (engine::GameObject* shovel = m_Shovel.Get()) shovel->SetActive(false);

    if (const engine::GameObject* target = m_LevelEndTarget.Get()) {
        engine::Transform& transform = GetTransform();
        const engine::Transform& spot = target->GetTransform();
        engine::Tweens::Move(transform, spot.GetPosition(), kParkMoveTime).SetEase(engine::Ease::OutSine);
        engine::Tweens::Rotate(transform, engine::QuatToEuler(spot.GetRotation()), kParkTurnTime)
            .SetEase(engine::Ease::OutSine);
    } else {
        engine::Debug::LogError(
            "PlayerBehaviour: the parking spot at the end is gone; the runner stops where it is");
    }

    if (engine::Text* coinText = m_CoinText.Get()) {
        engine::GameObject* parent = coinText->GetGameObject().GetParent();
        if (engine::GameObject* holder = parent ? parent->GetParent() : nullptr) holder->SetActive(false);
    }
    // Ends Update's work so that it can't push against the parking tweens; clearing m_ShouldMove
    // also stops the camera follow in LateUpdate.
    m_AtEnd = true;
    m_ShouldMove = false;
}

// Turns the runner from the parking spot's rotation back to its neutral one, starts the dance and
// leaves it kProgressGameDelay to play before the level is handed on.
void PlayerBehaviour::EndGame() {
    engine::Tweens::LocalRotateQuaternion(GetTransform(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), kDanceTurnTime);
    if (auto* animator = GetGameObject().GetComponentInChildren<engine::Animator>())
        animator->SetTrigger(kDance);
    Invoke(&PlayerBehaviour::ProgressGame, kProgressGameDelay);
}

void PlayerBehaviour::ProgressGame() {
    if (GameManager* manager = GameManager::Instance())
        manager->ProgressGame();
    else
        engine::Debug::LogError("PlayerBehaviour: no GameManager to pass the level to");
}

// A missing CameraManager only logs a warning, so the callers' speed and money changes still take
// effect.
void PlayerBehaviour::ChangeCamera(int32_t index) {
    if (CameraManager* cameras = CameraManager::Instance())
        cameras->ChangeCamera(index);
    else
        engine::Debug::LogWarning(engine::Format("PlayerBehaviour: no CameraManager for camera {0}", index));
}

}  // namespace game
