#include "tools/autoplay/TouchDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

namespace autoplay {

void TouchDriver::Press(glm::vec2 position) {
    if (m_Down) return;
    m_Down = true;
    m_Position = position;
    ++m_Presses;
    engine::Input::PressTouch(m_Options.fingerId, position);
}

void TouchDriver::Release() {
    if (!m_Down) return;
    m_Down = false;
    engine::Input::ReleaseTouch(m_Options.fingerId);
}

void TouchDriver::Steer(float runnerX, float targetX, float pixelsPerUnit, float frameSeconds) {
    const float width = float(engine::Screen::Width());
    const float left = m_Options.margin, right = width - m_Options.margin;
    const float needed = (targetX - runnerX) * pixelsPerUnit;
    if (!m_Down) {
        // Down on the side away from where the drag goes, so one stroke goes far.
        const float x = needed > 1.0f ? left : needed < -1.0f ? right : 0.5f * width;
        Press({x, m_Options.height});
        return;
    }
    if (std::fabs(needed) < 0.5f) return;
    const float reach = m_Options.maxSpeed * frameSeconds;
    const float move = std::clamp(needed, -reach, reach);
    const float x = m_Position.x + move;
    if (x < left || x > right) {
        // At the edge: lift now, down again at the other side next frame.
        if ((move < 0.0f && m_Position.x <= left + 0.5f) || (move > 0.0f && m_Position.x >= right - 0.5f)) {
            Release();
            ++m_Regrips;
            return;
        }
        m_Position.x = std::clamp(x, left, right);
    } else {
        m_Position.x = x;
    }
    engine::Input::MoveTouch(m_Options.fingerId, m_Position);
}

}  // namespace autoplay
