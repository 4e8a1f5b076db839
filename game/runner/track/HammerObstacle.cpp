/*
 * Swings an object around its local z axis in a repeating sequence until something tagged Pizza
 * touches its trigger. Rotate builds one cycle from TurnTo tweens and calls itself again on
 * completion, so the beat lasts as long as each cycle is allowed to finish. OnTriggerEnter breaks
 * that chain by killing the sequence.
 */
#include "game/runner/track/HammerObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

constexpr float kTurnSeconds = 0.4f;
constexpr float kPauseSeconds = 0.1f;

// The local z angle in (-180, 180].
float SignedLocalZ(const engine::Transform& transform) {
    // Angles above 180 become negative, so a hammer at 350 degrees reads as -10 and turns 10
    // degrees back to rest instead of 350.
    const float z = transform.GetLocalEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

}  // namespace

void HammerObstacle::Awake() {
    Rotate();
}

// The angle is tweened rather than the rotation, so extremes beyond a quarter turn each way keep
// their direction.
engine::Tween HammerObstacle::TurnTo(float degrees) {
    // The tween's callbacks hold a Ref and test it, so they do nothing once the component is gone.
    engine::Ref<HammerObstacle> self(this);
    return engine::Tweens::To([self] { return self ? SignedLocalZ(self->GetTransform()) : 0.0f; },
                              [self](float angle) {
                                  if (self)
                                      self->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, angle));
                              },
                              degrees, kTurnSeconds, &GetGameObject())
        .SetEase(engine::Ease::InOutQuart);
}

void HammerObstacle::Rotate() {
    engine::Debug::Log("Rotate");
    m_Sequence = engine::Tweens::CreateSequence();
    m_Sequence.SetTarget(GetGameObject());
    // Each of the four turns takes 0.4 s plus a 0.1 s pause, which makes the 2.0 s cycle. Passing
    // through 0 between the extremes gives a rest in the middle.
    m_Sequence.Append(TurnTo(m_MaxRotation)).AppendInterval(kPauseSeconds);
    m_Sequence.Append(TurnTo(0.0f)).AppendInterval(kPauseSeconds);
    m_Sequence.Append(TurnTo(m_MinRotation)).AppendInterval(kPauseSeconds);
    m_Sequence.Append(TurnTo(0.0f)).AppendInterval(kPauseSeconds);
    engine::Ref<HammerObstacle> self(this);
    m_Sequence.OnComplete([self] {
        if (self) self->Rotate();
    });
}

void HammerObstacle::OnTriggerEnter(engine::TriggerVolume& other) {
    if (!other.GetGameObject().CompareTag("Pizza")) return;
    m_Sequence.Kill();
    m_Sequence = engine::Sequence();
    engine::Tweens::Kill(GetTransform());
    // This turn is started on its own, outside m_Sequence, so nothing follows it and the hammer
    // stays at 0.
    if (m_ReturnToMiddle) TurnTo(0.0f);
}

}  // namespace game
