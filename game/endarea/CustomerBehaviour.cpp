/*
 * Runs one restaurant table: its unlock offer at level 0, then its seated characters, props and
 * level-up offer. Setup leads into Arrange, which reads the stored level from the game manager,
 * computes the next price and shows the matching part of the scene. Upgrade either takes coins and
 * calls ProcessUpgrade, or starts a rewarded video that OnCustomerUpgraded counts until enough are
 * watched for ProcessUpgrade. That method stores the new level and arranges again. Money and serve
 * events refresh, pulse or close the offers, and their prices mean nothing until Setup has run.
 */
#include "game/endarea/CustomerBehaviour.h"

#include <algorithm>
#include <limits>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/Extensions.h"
#include "game/core/GameManager.h"
#include "game/core/Money.h"
#include "game/core/Registry.h"
#include "game/runner/CameraManager.h"
#include "game/screens/GuiManager.h"
#include "game/services/AudioManager.h"
#include "game/services/VibrationManager.h"

namespace game {
namespace {

constexpr glm::vec4 kOutlineFlash{1.0f, 0.0f, 0.0f, 1.0f};

// An empty reference is skipped, here and in the helpers below, so optional parts can be left out
// in the editor.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void ShowAt(const std::vector<engine::Ref<engine::GameObject>>& objects, size_t index, bool shown) {
    if (index < objects.size()) Show(objects[index], shown);
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* b = button.Get()) b->SetInteractable(interactable);
}

void KillTweens(const engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* o = object.Get()) engine::Tweens::Kill(*o);
}

// Loops without end until KillTweens reaches the same object, so whatever StartOfferPulse pulses
// must also be covered by StopOfferPulse.
engine::Tween Pulse(engine::GameObject& object, float scale) {
    return engine::Tweens::Scale(object.GetTransform(), scale, CustomerBehaviour::kPulseSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InSine);
}

// The record separators would break the stored text, so such an identifier is never stored.
bool IsStorableId(const std::string& id) {
    return !id.empty() && id.find(';') == std::string::npos && id.find('-') == std::string::npos;
}

int32_t Coins() {
    return Registry::CoinCount();
}

}  // namespace

// With a base price of 250, level 0 costs 250, level 1 costs 1.0 * 5250, cut to 5200, and level 2
// costs 1.5 * 5250 = 7875, cut to 7800.
int32_t CustomerBehaviour::PriceFor(int32_t basePrice, int32_t level) {
    const float factor = 1.0f + 0.5f * float(std::max(level - 1, 0));
    const float base = float(basePrice) + (level > 0 ? float(kLevelUpSurcharge) : 0.0f);
    const float x = factor * base;
    // Out-of-range products clamp instead of overflowing the conversion.
    int32_t price;
    // The bound is 2147483648 because a float holds it exactly, which it cannot do for the int32_t
    // maximum.
    if (!(x < 2147483648.0f))
        price = std::numeric_limits<int32_t>::max();
    else if (x < -2147483648.0f)
        price = std::numeric_limits<int32_t>::min();
    else
        price = static_cast<int32_t>(x);
    if (price > 1000) price = price / 100 * 100;
    return price;
}

float CustomerBehaviour::Multiplier() const {
    return m_Multiplier * (1.0f + 0.2f * float(m_CustomerLevel - 1));
}

// Looks at the records of all customers, not at this table: at least six must exist and each must
// be above 0. Seven records with one at 0 keep the level-up offers shut.
bool CustomerBehaviour::UpgradeIsOpen() const {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return false;
    const CustomerMap& levels = manager->CustomerLevels;
    if (levels.size() < size_t(kUpgradeOpenCount)) return false;
    return std::all_of(levels.begin(), levels.end(), [](const auto& entry) { return entry.second > 0; });
}

void CustomerBehaviour::Setup(int32_t index) {
    m_Index = index;
    Arrange();
}

void CustomerBehaviour::Setup(int32_t price, float multiplier, int32_t rewardedCount, int32_t index) {
    m_BasePrice = price;
    m_Multiplier = multiplier;
    m_RequiredRewardedCount = rewardedCount;
    m_Index = index;
    Arrange();
}

// The handlers capture this, so every connection made here needs its Disconnect in OnDisable.
void CustomerBehaviour::OnEnable() {
    m_MoneyConnection = EventManager::TotalMoneyUpdatedEvent().Connect([this] { OnTotalMoneyUpdated(); });
    m_UpgradedConnection = EventManager::CustomerUpgradedEvent().Connect([this] { OnCustomerUpgraded(); });
    m_ServeReadyConnection =
        EventManager::ServeButtonReadyEvent().Connect([this](const CustomerRefs&) { OnServeButtonReady(); });
    m_LevelEndConnection = EventManager::LevelEndReached().Connect([this] { OnFoodReachedEnd(); });
    m_ServePressedConnection =
        EventManager::ServeButtonPressedEvent().Connect([this] { OnServeButtonPressed(); });
    // Starting from false makes the next Update see a change if a video is already available.
    m_RewardedReady = false;
    ChangeUiStatus();
}

void CustomerBehaviour::OnDisable() {
    m_MoneyConnection.Disconnect();
    m_UpgradedConnection.Disconnect();
    m_ServeReadyConnection.Disconnect();
    m_LevelEndConnection.Disconnect();
    m_ServePressedConnection.Disconnect();
}

void CustomerBehaviour::Start() {
    engine::Camera* camera = nullptr;
    if (const CameraManager* cameras = CameraManager::Instance()) camera = cameras->MainCamera.Get();
    if (!camera) camera = engine::Camera::Main();
    for (const auto& ref : m_Canvases)
        if (engine::Canvas* canvas = ref.Get()) canvas->SetWorldCamera(camera);
}

// Video readiness is polled, but the offers are touched only when the answer flips, not every
// frame.
void CustomerBehaviour::Update() {
    const GameManager* manager = GameManager::Instance();
    const bool ready = manager && manager->RewardedReady();
    if (ready == m_RewardedReady) return;
    m_RewardedReady = ready;
    ChangeUiStatus();
}

// ---- Arrangement -------------------------------------------------------------------------

void CustomerBehaviour::Arrange() {
    // Without a manager or a record for this identifier the fields keep their values, so a new
    // customer stays at level 0.
    if (const GameManager* manager = GameManager::Instance()) {
        if (auto level = FindCustomerRecord(manager->CustomerLevels, m_UniqueID)) m_CustomerLevel = *level;
        if (auto watched = FindCustomerRecord(manager->CustomerRewardedAdCount, m_UniqueID))
            m_WatchedRewardedCount = *watched;
    }
    // Needs the level read above, and must precede the texts and the status, which compare the
    // coins with it.
    m_UpgradePrice = PriceFor(m_BasePrice, m_CustomerLevel);

    if (m_CustomerLevel <= 0) {
        Show(m_UpgradeUIParent, true);
        Show(m_PropParent, false);
        UpdateUI();
        // The status taken when enabled knew no price yet.
        ChangeUiStatus();
        return;
    }

    Show(m_UpgradeUIParent, false);
    // Refreshes texts and icons only; opening the level-up offer is left to the event handlers.
    if (UpgradeIsOpen()) UpdateUI2(false);
    Show(m_PropParent, true);
    SetText(m_Level2Text, engine::ToString(int(m_CustomerLevel)));
    SeatCharacters();
    ShowPropLevel();

    // Set by ProcessUpgrade, so props pop in after an upgrade but simply stand there when a level
    // loads. A pop-in still running is killed first, or it would go on writing to the scale zeroed
    // here.
    if (m_Upgraded) {
        if (engine::GameObject* props = m_PropParent.Get()) {
            engine::Tweens::Kill(*props, true);
            props->GetTransform().SetLocalScale(glm::vec3(0.0f));
            engine::Tweens::Scale(props->GetTransform(), 1.0f, kPopInSeconds);
        }
        m_Upgraded = false;
    }
    ChangeUiStatus();
}

// Arrange comes back here after each level-up, and without the flag a second set of people would
// land on the same chairs. A missing prop parent leaves the flag unset, so a later Arrange tries
// again.
void CustomerBehaviour::SeatCharacters() {
    if (m_GeneratedPeople) return;
    engine::GameObject* props = m_PropParent.Get();
    if (!props) {
        engine::Debug::LogError(
            engine::Format("Customer '{0}': no prop parent to seat its characters in", m_UniqueID));
        return;
    }
    // Copies are shuffled, so the editor lists keep their order. Pairing them by position gives
    // random seating with no list entry used twice.
    std::vector<engine::Ref<engine::GameObject>> chairs = m_Chairs;
    std::vector<engine::TemplatePtr> characters = m_CharacterPrefabs;
    Extensions::Shuffle(chairs);
    Extensions::Shuffle(characters);

    // With 4 chairs, 6 templates and a count of 5, four people are seated. A negative count seats
    // nobody.
    const size_t seats = std::min(chairs.size(), characters.size());
    size_t count = size_t(std::max(m_CharacterCount, 0));
    if (count > seats) {
        engine::Debug::LogWarning(engine::Format("Customer '{0}': {1} characters for {2} seats; seating {2}",
                                                 m_UniqueID, m_CharacterCount, int(seats)));
        count = seats;
    }
    for (size_t k = 0; k < count; ++k) {
        const engine::GameObject* chair = chairs[k].Get();
        const engine::TemplatePtr& character = characters[k];
        if (!chair || !character) {
            engine::Debug::LogWarning(engine::Format(
                "Customer '{0}': a chair or character is missing; that seat stays empty", m_UniqueID));
            continue;
        }
        engine::GameObject* person = engine::Instantiate(*character, props);
        engine::Transform& t = person->GetTransform();
        t.SetPosition(chair->GetTransform().GetPosition() - glm::vec3(0.0f, kChairDrop, 0.0f));
        t.SetRotation(chair->GetTransform().GetRotation());
    }
    // Set even when seats were skipped, so those are not filled later.
    m_GeneratedPeople = true;
}

void CustomerBehaviour::ShowPropLevel() {
    if (m_PropLevels.empty()) return;
    for (const auto& props : m_PropLevels) Show(props, false);
    // Levels past the last prop set keep showing it: with 3 sets, level 5 gives min(4, 2) = 2. The
    // subtraction relies on a level of at least 1, which Arrange has checked.
    const size_t shown = std::min(size_t(m_CustomerLevel - 1), m_PropLevels.size() - 1);
    Show(m_PropLevels[shown], true);
}

// ---- Offers ------------------------------------------------------------------------------

void CustomerBehaviour::ChangeUiStatus() {
    const bool takeable = Coins() >= m_UpgradePrice || m_RewardedReady;
    Show(m_Mask, !takeable);
    Show(m_Mask2, !takeable);
    SetInteractable(m_Button, takeable);
    SetInteractable(m_Button2, takeable);
}

// With 50 coins, a price of 200 and 1 of 3 videos watched, the first text reads 1/3 and the second
// 200. With 200 coins all texts show the price.
void CustomerBehaviour::UpdateUI() {
    const std::string price = engine::ToString(int(m_UpgradePrice));
    if (Coins() < m_UpgradePrice) {
        Show(m_PriceParent, false);
        Show(m_VideoParent, true);
        if (!m_PriceTexts.empty())
            SetText(m_PriceTexts[0],
                    engine::Format("{0}/{1}", m_WatchedRewardedCount, m_RequiredRewardedCount));
        if (m_PriceTexts.size() > 1) SetText(m_PriceTexts[1], price);
        ShowAt(m_PriceIcons, 0, false);
        ShowAt(m_PriceIcons, 1, true);
        return;
    }
    Show(m_PriceParent, true);
    Show(m_VideoParent, false);
    ShowAt(m_PriceIcons, 0, true);
    ShowAt(m_PriceIcons, 1, false);
    for (const auto& text : m_PriceTexts) SetText(text, price);
}

// Passing false does not hide an open offer, it only leaves the parent alone; OnServeButtonPressed
// and ReactToBistro do the hiding.
void CustomerBehaviour::UpdateUI2(bool shouldOpen) {
    if (shouldOpen && UpgradeIsOpen()) Show(m_Upgrade2UIParent, true);
    if (Coins() < m_UpgradePrice) {
        SetText(m_Price2Text, engine::Format("{0}/{1}", m_WatchedRewardedCount, m_RequiredRewardedCount));
        ShowAt(m_Price2Icons, 0, false);
        ShowAt(m_Price2Icons, 1, true);
        return;
    }
    SetText(m_Price2Text, engine::ToString(int(m_UpgradePrice)));
    ShowAt(m_Price2Icons, 0, true);
    ShowAt(m_Price2Icons, 1, false);
}

void CustomerBehaviour::StartOfferPulse() {
    // A pulse already running is replaced, so two never fight over one scale.
    StopOfferPulse();
    // The outline flashes only when the coins cover the price, while the video and button parts
    // pulse in either case.
    if (engine::Image* outline = m_Outline.Get(); outline && Coins() >= m_UpgradePrice) {
        // The endless tween may outlive the image, so its callbacks test a reference instead of
        // holding the raw pointer.
        const engine::Ref<engine::Image> ref = outline;
        engine::Tweens::To([ref] { return ref ? ref->GetColor() : glm::vec4(0.0f); },
                           [ref](glm::vec4 color) {
                               if (ref) ref->SetColor(color);
                           },
                           kOutlineFlash, kPulseSeconds, outline)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InSine);
    }
    if (engine::GameObject* video = m_VideoParent.Get()) Pulse(*video, kVideoPulseScale);
    for (const auto& part : m_ButtonParts)
        if (engine::GameObject* p = part.Get()) Pulse(*p, kButtonPulseScale);
}

void CustomerBehaviour::StopOfferPulse() {
    if (engine::Image* outline = m_Outline.Get()) engine::Tweens::Kill(*outline);
    KillTweens(m_VideoParent);
    for (const auto& part : m_ButtonParts) KillTweens(part);
}

void CustomerBehaviour::OpenLevelUpOffer() {
    if (UpgradeIsOpen()) UpdateUI2(true);
}

// ---- Upgrades ----------------------------------------------------------------------------

void CustomerBehaviour::Upgrade() {
    // The next table in line is the last opened index plus one: with -1 stored, index 0 passes and
    // index 1 is refused. Once UpgradeIsOpen holds, any order is allowed. The sum is 64-bit so
    // that the largest index cannot overflow.
    if (int64_t{m_Index} > int64_t{Registry::LastOpenedCustomerIndex()} + 1 && !UpgradeIsOpen()) {
        if (GuiManager* gui = GuiManager::Instance())
            gui->PushRestaurantErrorText();
        else
            engine::Debug::LogWarning("Customer: out of order, and no screen manager to say so");
        return;
    }
    if (!IsStorableId(m_UniqueID)) {
        engine::Debug::LogError(engine::Format(
            "Customer '{0}': the identifier is empty or holds ';' or '-'; its upgrade could not be kept",
            m_UniqueID));
        return;
    }
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::Debug::LogError("Customer: no game manager keeps the customer records; no upgrade");
        return;
    }
    // The identifier is stored before the video starts, because OnCustomerUpgraded compares with
    // it to find the table the video counts for.
    if (Coins() < m_UpgradePrice) {
        Registry::SetLockedCustomerId(m_UniqueID);
        Registry::Save();
        manager->PlayRewardedVideo(RewardReason::CustomerUpgrade);
        return;
    }
    // Tested before anything changes, since going on without the screen manager would give the
    // upgrade away free.
    GuiManager* gui = GuiManager::Instance();
    if (!gui) {
        engine::Debug::LogError("Customer: no screen manager to take the price; no upgrade");
        return;
    }
    // The price is taken before ProcessUpgrade, whose Arrange replaces m_UpgradePrice with that of
    // the following level.
    gui->UpdateTotalMoney(-m_UpgradePrice, true, glm::vec3(0.0f), false, true);
    ProcessUpgrade();
}

void CustomerBehaviour::ProcessUpgrade() {
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::Debug::LogError("Customer: no game manager keeps the customer records; no upgrade");
        return;
    }
    m_CustomerLevel = SaturatingAdd(m_CustomerLevel, 1);
    // Level and video count both go to the manager before Arrange, which reads them back from its
    // records.
    manager->UpdateCustomerData(m_UniqueID, m_CustomerLevel);
    Registry::SetLastOpenedCustomerIndex(m_Index);
    Registry::Save();
    m_Upgraded = true;
    m_WatchedRewardedCount = 0;
    manager->UpdateRewardedCount(m_UniqueID, m_WatchedRewardedCount);
    Arrange();
    // Raised even when videos paid, so that connected tables refresh their offers; this one also
    // stops its pulse, now that it has a table.
    EventManager::TotalMoneyUpdatedEvent().Raise();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayServeSound();
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->HapticCustomerUpgrade();
}

// ---- Events ------------------------------------------------------------------------------

void CustomerBehaviour::OnTotalMoneyUpdated() {
    // A pulse is stopped here but not started, even if the coins now suffice; OnServeButtonReady
    // starts it.
    if (HasTable() || Coins() < m_UpgradePrice) StopOfferPulse();
    UpdateUI();
    const GameManager* manager = GameManager::Instance();
    const bool inMenu = manager && manager->GameState() == GameState::MainMenu;
    // In the main menu or after the end is reached the level-up offer may open; during a run only
    // its texts and icons change.
    UpdateUI2(inMenu || m_ReachedEnd);
    ChangeUiStatus();
}

void CustomerBehaviour::OnCustomerUpgraded() {
    // Every enabled customer gets this event, and only the one Upgrade stored counts the video.
    // With 3 required, the first two pulse the table and the third calls ProcessUpgrade.
    if (IsStorableId(m_UniqueID) && m_UniqueID == Registry::LockedCustomerId()) {
        if (GameManager* manager = GameManager::Instance()) {
            m_WatchedRewardedCount = SaturatingAdd(m_WatchedRewardedCount, 1);
            manager->UpdateRewardedCount(m_UniqueID, m_WatchedRewardedCount);
            if (m_WatchedRewardedCount < m_RequiredRewardedCount) {
                m_VideoCountedPulse.Kill(true);
                m_VideoCountedPulse =
                    engine::Tweens::Scale(GetTransform(), kVideoCountedScale, kVideoCountedSeconds)
                        .SetLoops(2, engine::LoopType::Yoyo);
                UpdateUI();
            } else {
                ProcessUpgrade();
            }
        }
    }
    // Checked after the wait: the customer that levels up may come later in the listener order.
    Invoke(&CustomerBehaviour::OpenLevelUpOffer, kLevelUpOfferDelay);
}

void CustomerBehaviour::OnServeButtonReady() {
    if (!HasTable())
        StartOfferPulse();
    else
        StopOfferPulse();
    UpdateUI2(true);
    ChangeUiStatus();
}

void CustomerBehaviour::OnFoodReachedEnd() {
    m_ReachedEnd = true;
}

void CustomerBehaviour::OnServeButtonPressed() {
    // Set directly, because ChangeUiStatus would leave an affordable offer open.
    Show(m_Mask, true);
    Show(m_Mask2, true);
    SetInteractable(m_Button, false);
    SetInteractable(m_Button2, false);
    Show(m_Upgrade2UIParent, false);
}

void CustomerBehaviour::ReactToBistro(bool active) {
    if (active) {
        UpdateUI2(true);
        OnServeButtonReady();
        return;
    }
    StopOfferPulse();
    UpdateUI2(false);
    ChangeUiStatus();
    // Needed as a separate step, since UpdateUI2(false) leaves an open offer showing.
    Show(m_Upgrade2UIParent, false);
}

// ---- Reactions ---------------------------------------------------------------------------

void CustomerBehaviour::React(bool goodReaction, int32_t index) {
    if (!goodReaction) {
        StartCoroutine(NegativeReaction());
        return;
    }
    // An index without an effect costs only the effect; the characters still react.
    if (index >= 0 && size_t(index) < m_MoneyBlasts.size())
        Show(m_MoneyBlasts[size_t(index)], true);
    else
        engine::Debug::LogWarning(
            engine::Format("Customer '{0}': no money effect for food spot {1}", m_UniqueID, index));
    StartCoroutine(PositiveReaction());
}

namespace {

// Returned as references, so an animator destroyed during a wait can be recognised and skipped.
std::vector<engine::Ref<engine::Animator>> AnimatorsBelow(const engine::GameObject& root) {
    std::vector<engine::Animator*> found;
    root.GetComponentsInChildren(found);
    return {found.begin(), found.end()};
}

}  // namespace

engine::Routine CustomerBehaviour::PositiveReaction() {
    const auto animators = AnimatorsBelow(GetGameObject());
    for (const auto& animator : animators) {
        // The waits add up, so characters react one after another: with four animators the last
        // follows after 0.2 to 0.6 seconds.
        co_await engine::Seconds{engine::Random::Range(0.05f, 0.15f)};
        if (animator) animator->SetTrigger(Positive);
    }
}

engine::Routine CustomerBehaviour::NegativeReaction() {
    co_await engine::Seconds{engine::Random::Range(0.5f, 1.5f)};
    // The animators are collected after the single wait and used at once, so they all react
    // together.
    for (const auto& animator : AnimatorsBelow(GetGameObject())) animator->SetTrigger(Negative);
}

}  // namespace game
