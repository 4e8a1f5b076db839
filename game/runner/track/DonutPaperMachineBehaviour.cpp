/*
 * Hands out the shared paper template and starts the head's half-second turn on the first request.
 */
#include "game/runner/track/DonutPaperMachineBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace game {

engine::TemplatePtr DonutPaperMachineBehaviour::GetDonutPaper() {
    if (m_FirstInteraction) {
        // Cleared before the head is looked up, so a missing head is logged once and not for each
        // donut.
        m_FirstInteraction = false;
        if (engine::GameObject* header = m_Header.Get())
            engine::Tweens::LocalRotateQuaternion(
                header->GetTransform(), engine::EulerToQuat(glm::vec3(0.0f, m_Angle, 0.0f)), kTurnSeconds);
        else
            engine::Debug::LogError("PaperMachine '" + GetGameObject().GetName() + "' has no head to turn");
    }
    if (!m_DonutPaper)
        engine::Debug::LogError("PaperMachine '" + GetGameObject().GetName() + "' has no paper template");
    // May be null, after the error above, so callers must check it.
    return m_DonutPaper;
}

}  // namespace game
