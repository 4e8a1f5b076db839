/*
 * Sweeps an arrow to and fro over a row of multiplier zones and lets the player take the level's
 * earnings multiplied, for a rewarded video, or plain. OnEnable resets the scale for each showing;
 * Update then turns the arrow while a video is ready, and EnterZone passes each new multiplier to
 * the offer text. Claim freezes the arrow, stores the multiplied sum in the game manager and
 * starts the video, while Get pays the plain sum. WaitingForReward, shared through the game
 * manager, pauses the sweep and blocks a second claim.
 */
#include "game/screens/ClaimScaleBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "game/config/Config.h"
#include "game/core/GameManager.h"
#include "game/core/Money.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/screens/GuiManager.h"
#include "game/services/VibrationManager.h"

namespace game {
namespace {

constexpr glm::vec4 kWhite{1.0f};

// Builds the shown amount with its sign, so 250 becomes "+250".
std::string Offer(int32_t coins) {
    std::string text(1, '+');
    return text.append(engine::ToString(coins, "0"));
}

void Tint(const engine::Ref<engine::Text>& text, const glm::vec4& color) {
    if (engine::Text* t = text.Get()) t->SetColor(color);
}

}  // namespace

// Joins the keys with straight lines, x being the input and y the speed factor. Between (0, 1) and
// (1, 3), t = 0.25 gives 1 + 2 * 0.25 = 1.5. Outside the keys the end values hold, and no keys
// means a constant 1. The keys must be in rising x order.
float ClaimScaleBehaviour::SpeedCurve::Evaluate(float t) const {
    if (Keys.empty()) return 1.0f;
    if (t <= Keys.front().x) return Keys.front().y;
    if (t >= Keys.back().x) return Keys.back().y;
    for (size_t i = 1; i < Keys.size(); ++i) {
        const glm::vec2& a = Keys[i - 1];
        const glm::vec2& b = Keys[i];
        // Skips to the first key at or beyond t, which closes the segment holding it.
        if (t > b.x) continue;
        const float span = b.x - a.x;
        return span > 0.0f ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
    }
    return Keys.back().y;
}

void ClaimScaleBehaviour::OnEnable() {
    if (!HasValidZones())
        engine::Debug::LogError(engine::Format(
            "ClaimScaleBehaviour: {0} zone boundaries for {1} multipliers; the arrow stays still",
            int64_t(m_Degrees.size()), int64_t(m_Multipliers.size())));
    m_Rotation = m_Degrees.empty() ? 0.0f : m_Degrees.front();
    TurnArrow();
    // Each showing sweeps afresh from the first zone.
    m_Index = 0;
    m_Direction = true;
    for (const auto& zone : m_MultiplierImages)
        if (engine::Image* image = zone.Get()) {
            // A scale tween left from the last showing would go on overwriting the reset scale.
            engine::Tweens::Kill(image->GetTransform());
            image->GetTransform().SetLocalScale(glm::vec3(1.0f));
            image->SetColor(kWhite);
        }

    GameManager* manager = GameManager::Instance();
    if (engine::GameObject* get = m_GetButton.Get()) get->SetActive(false);
    // With a video ready, the plain offer is held back for a delay; without one the claim button
    // cannot be used, so the plain offer appears at once.
    const bool ready = manager && manager->RewardedReady();
    if (ready)
        Invoke(&ClaimScaleBehaviour::OpenGetButton,
               Config::Instance()->GetGetButtonDelay().value_or(kDefaultGetButtonDelay));
    else
        OpenGetButton();

    const game::PlayerBehaviour* runner = manager ? manager->PlayerBehaviour.Get() : nullptr;
    // Must be set before MultiplierChanged below, which works out the offer from it.
    m_EndMoney = runner ? runner->EndMoney() : 0;
    if (engine::Text* text = m_GetText.Get()) text->SetText(Offer(m_EndMoney));

    m_Min = m_Degrees.empty() ? 0.0f : m_Degrees.front();
    m_Max = m_Degrees.empty() ? 0.0f : m_Degrees.back();
    MultiplierChanged(kOpeningMultiplier);

    // Matches the disabled look applied below. If a video is already ready, the first Update sees
    // a change and enables the controls.
    m_RewardedReady = false;
    if (manager) manager->WaitingForReward = false;

    if (engine::Button* claim = m_ClaimButton.Get()) {
        claim->GetGameObject().SetActive(true);
        claim->SetInteractable(false);
    }
    for (size_t i = 0; i < 2; ++i) {
        // The loop expects two entries, but a shorter list is accepted.
        if (i < m_UIImages.size())
            if (engine::Image* image = m_UIImages[i].Get()) image->SetColor(m_DisabledColor);
        if (i < m_ScaleObjects.size())
            if (engine::GameObject* object = m_ScaleObjects[i].Get()) object->SetActive(false);
    }
    Tint(m_MultipliedText, m_DisabledColor);
    Tint(m_ClaimText, m_DisabledColor);
    m_ShouldMoveScale = true;
}

void ClaimScaleBehaviour::OnDisable() {
    // A delayed showing left over from this showing must not pop up in the next one.
    CancelInvoke(&ClaimScaleBehaviour::OpenGetButton);
    if (engine::GameObject* get = m_GetButton.Get()) get->SetActive(false);
}

void ClaimScaleBehaviour::OpenGetButton() {
    if (engine::GameObject* get = m_GetButton.Get()) get->SetActive(true);
}

void ClaimScaleBehaviour::MultiplierChanged(int32_t multiplier) {
    m_Multiplier = multiplier;
    // Claim multiplies the same two numbers, so the sum stored there agrees with the one shown
    // here.
    if (engine::Text* text = m_MultipliedText.Get())
        text->SetText(Offer(SaturatingMul(multiplier, m_EndMoney)));
    VibrationManager::Instance()->HapticClaimMultiplier();
}

void ClaimScaleBehaviour::Update() {
    GameManager* manager = GameManager::Instance();
    // While a reward is pending the arrow and the controls stay as they are.
    if (!manager || manager->WaitingForReward) return;

    const bool ready = manager->RewardedReady();
    if (ready != m_RewardedReady) {
        m_RewardedReady = ready;
        ApplyReadiness();
    }
    if (!m_RewardedReady || !m_ShouldMoveScale || !HasValidZones()) return;

    const float span = m_Max - m_Min;
    // The arrow's place between the outer boundaries as 0 to 1: at -45 between -90 and 90 it is
    // 0.25. A step may overshoot an end slightly, which Evaluate absorbs by holding its end
    // values. Equal boundaries give 0 instead of a division by zero.
    const float t = span != 0.0f ? (m_Rotation - m_Min) / span : 0.0f;
    // Scaled by frame time: an amount of 100, a curve value of 1 and a 0.02 second frame turn the
    // arrow by 2 degrees.
    const float step = m_RotationAmount * m_AnimationCurve.Evaluate(t) * engine::Time::DeltaTime();
    if (m_Direction)
        SweepUp(step);
    else
        SweepDown(step);
}

void ClaimScaleBehaviour::ApplyReadiness() {
    const glm::vec4 color = m_RewardedReady ? kWhite : m_DisabledColor;
    if (engine::Button* claim = m_ClaimButton.Get()) claim->SetInteractable(m_RewardedReady);
    for (size_t i = 0; i < 2; ++i) {
        if (i < m_UIImages.size())
            if (engine::Image* image = m_UIImages[i].Get()) image->SetColor(color);
        if (i < m_ScaleObjects.size())
            if (engine::GameObject* object = m_ScaleObjects[i].Get()) object->SetActive(m_RewardedReady);
    }
    Tint(m_MultipliedText, color);
    Tint(m_ClaimText, color);
}

// Going up, m_Index is the zone under the arrow and m_Index + 1 its far boundary. With boundaries
// -90, -30, 30, 90 and three multipliers, reaching -30 makes it 1 and enters zone 1; reaching 90
// makes it 3, past the last zone, and turns the sweep round. One call passes at most one boundary.
void ClaimScaleBehaviour::SweepUp(float step) {
    m_Rotation += step;
    TurnArrow();
    if (m_Rotation < m_Degrees[size_t(m_Index) + 1]) return;
    ++m_Index;
    if (size_t(m_Index) == m_Multipliers.size()) {
        m_Direction = false;
        return;
    }
    if (size_t(m_Index) < m_MultiplierImages.size()) EnterZone(m_Index, m_Index - 1);
}

// Going down, m_Index is one above the zone under the arrow, and m_Index - 1 is both that zone and
// its lower boundary. In the same example it starts at 3; reaching 30 makes it 2 and enters zone
// 1, and reaching -90 makes it 0 and turns the sweep up again.
void ClaimScaleBehaviour::SweepDown(float step) {
    // Keeps the boundary lookup below from using index -1.
    if (m_Index <= 0) {
        m_Direction = true;
        return;
    }
    m_Rotation -= step;
    TurnArrow();
    if (m_Rotation > m_Degrees[size_t(m_Index) - 1]) return;
    const int32_t was = m_Index--;
    if (was == 1) {
        m_Direction = true;
        return;
    }
    EnterZone(m_Index - 1, m_Index);
}

// The multiplier changes together with the highlight, so a zone without an image leaves the offer
// as it was.
void ClaimScaleBehaviour::EnterZone(int32_t zone, int32_t left) {
    if (engine::Image* image = ZoneImage(zone)) {
        MultiplierChanged(m_Multipliers[size_t(zone)]);
        engine::Tweens::Scale(image->GetTransform(), kZoneScale, kZoneScaleTime);
        image->SetColor(m_BlueColor);
    }
    if (engine::Image* image = ZoneImage(left)) {
        image->SetColor(kWhite);
        engine::Tweens::Scale(image->GetTransform(), 1.0f, kZoneScaleTime);
    }
}

engine::Image* ClaimScaleBehaviour::ZoneImage(int32_t zone) const {
    if (zone < 0 || size_t(zone) >= m_MultiplierImages.size()) return nullptr;
    return m_MultiplierImages[size_t(zone)].Get();
}

// Each zone needs a boundary on both sides, so three multipliers take four boundaries. m_Index may
// equal the number of multipliers, which is its value at the upper turn.
bool ClaimScaleBehaviour::HasValidZones() const {
    return !m_Multipliers.empty() && m_Degrees.size() == m_Multipliers.size() + 1 && m_Index >= 0 &&
           size_t(m_Index) <= m_Multipliers.size();
}

void ClaimScaleBehaviour::TurnArrow() {
    if (engine::GameObject* arrow = m_ArrowParent.Get())
        arrow->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, m_Rotation});
}

void ClaimScaleBehaviour::Claim() {
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::Debug::LogError("ClaimScaleBehaviour: no GameManager; the claim is refused");
        return;
    }
    if (manager->WaitingForReward) return;
    // Frozen first, so the multiplier cannot move on after the sum is taken.
    m_ShouldMoveScale = false;
    m_ClaimTime = engine::Time::GetTime();
    manager->CoinToReward = SaturatingMul(m_EndMoney, m_Multiplier);
    StartCoroutine(PlayRewardedVideo());
}

engine::Routine ClaimScaleBehaviour::PlayRewardedVideo() {
    if (GameManager* manager = GameManager::Instance()) manager->WaitingForReward = true;
    co_await engine::Seconds{kVideoDelay};
    // The manager is looked up again, as it may have gone during the delay.
    if (GameManager* manager = GameManager::Instance()) manager->PlayRewardedVideo(RewardReason::CoinRewardX);
}

void ClaimScaleBehaviour::Get() {
    GameManager* manager = GameManager::Instance();
    GuiManager* gui = GuiManager::Instance();
    if (!manager || !gui) {
        engine::Debug::LogError(
            "ClaimScaleBehaviour: no GameManager or GuiManager; the earnings stay unpaid");
        return;
    }
    const float now = engine::Time::GetTime();
    // Shortly after a claim the plain payout is refused, as the video may be about to start. Once
    // kClaimGuard seconds have passed it is accepted even if the reward is still pending.
    if (manager->WaitingForReward && now - m_ClaimTime < kClaimGuard) return;
    m_ClaimTime = now;
    // Replaces a multiplied sum left by an earlier claim.
    manager->CoinToReward = m_EndMoney;

    // Taken away before paying, so the multiplied offer cannot follow the plain one.
    if (engine::Button* claim = m_ClaimButton.Get()) claim->GetGameObject().SetActive(false);
    engine::GameObject& bar = GetGameObject();
    for (size_t i = 0; i < 2; ++i)
        if (engine::GameObject* child = bar.GetChild(i)) child->SetActive(false);

    const game::PlayerBehaviour* runner = manager->PlayerBehaviour.Get();
    // The payout starts a little below the runner, or below the world origin when there is no
    // runner.
    const glm::vec3 from = runner
                               ? runner->GetTransform().GetPosition() - glm::vec3(0.0f, kPayBelowRunner, 0.0f)
                               : glm::vec3(0.0f, -kPayBelowOrigin, 0.0f);
    gui->UpdateTotalMoney(m_EndMoney, false, from, true, true);
}

}  // namespace game
