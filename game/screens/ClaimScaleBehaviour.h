#pragma once
// The multiplier claim bar of the level-passed screen: a component on the bar object inside the
// main view, living with it. Its arrow sweeps only while a rewarded video is ready.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/deferred/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class ClaimScaleBehaviour : public engine::Component {
public:
    // The sweep speed over the normalised angle: points (t, factor) in rising t, read with straight
    // lines between them and held flat past the ends. No points: a factor of 1 everywhere.
    struct SpeedCurve {
        std::vector<glm::vec2> Keys;
        float Evaluate(float t) const;
    };

    static constexpr float kDefaultGetButtonDelay = 1.5f;
    static constexpr int32_t kOpeningMultiplier = 2;
    static constexpr float kZoneScale = 1.1f;
    static constexpr float kZoneScaleTime = 0.1f;
    static constexpr float kVideoDelay = 0.5f;
    static constexpr float kClaimGuard = 5.0f;
    static constexpr float kPayBelowRunner = 7.0f;
    static constexpr float kPayBelowOrigin = 5.0f;

    // Set in the scene.
    engine::Ref<engine::GameObject> m_ArrowParent;
    // Zone boundaries d(0) < ... < d(N) in degrees, one more than m_Multipliers.
    std::vector<float> m_Degrees;
    std::vector<int32_t> m_Multipliers;
    float m_RotationAmount = 40.0f;
    engine::Ref<engine::Text> m_MultipliedText;
    engine::Ref<engine::Text> m_ClaimText;
    // The claim button's images; the first two are tinted.
    std::vector<engine::Ref<engine::Image>> m_UIImages;
    // One per zone.
    std::vector<engine::Ref<engine::Image>> m_MultiplierImages;
    engine::Ref<engine::Text> m_GetText;
    engine::Ref<engine::Button> m_ClaimButton;
    engine::Ref<engine::GameObject> m_GetButton;
    glm::vec4 m_BlueColor{0.35f, 0.65f, 1.0f, 1.0f};
    // The first two are shown only while a video is ready.
    std::vector<engine::Ref<engine::GameObject>> m_ScaleObjects;
    SpeedCurve m_AnimationCurve;
    glm::vec4 m_DisabledColor{0.63f, 0.63f, 0.63f, 1.0f};

    // Button handlers.
    void Claim();
    void Get();
    void OpenGetButton();
    void MultiplierChanged(int32_t multiplier);

    float Min() const { return m_Min; }
    float Max() const { return m_Max; }
    int32_t Index() const { return m_Index; }
    bool Direction() const { return m_Direction; }
    float Rotation() const { return m_Rotation; }
    int32_t EndMoney() const { return m_EndMoney; }
    int32_t Multiplier() const { return m_Multiplier; }
    float ClaimTime() const { return m_ClaimTime; }
    bool RewardedReady() const { return m_RewardedReady; }
    bool ShouldMoveScale() const { return m_ShouldMoveScale; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine PlayRewardedVideo();
    void ApplyReadiness();
    void TurnArrow();
    void SweepUp(float step);
    void SweepDown(float step);
    // Zone `zone` takes the offer and the highlight; `left` goes back to plain.
    void EnterZone(int32_t zone, int32_t left);
    engine::Image* ZoneImage(int32_t zone) const;
    bool HasValidZones() const;

    float m_Min = 0.0f;
    float m_Max = 0.0f;
    int32_t m_Index = 0;
    bool m_Direction = true;
    float m_Rotation = 0.0f;
    int32_t m_EndMoney = 0;
    int32_t m_Multiplier = 0;
    float m_ClaimTime = 0.0f;
    bool m_RewardedReady = false;
    bool m_ShouldMoveScale = false;
};

}  // namespace game
