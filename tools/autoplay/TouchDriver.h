#pragma once
// The bot's steering finger: presses, drags and lifts one touch through engine::Input in pixels,
// as a person would (a bounded drag speed, lifting and putting the finger down again at the far
// side when the screen edge is near). Owns nothing but its finger's state.
#include <glm/vec2.hpp>

namespace autoplay {

struct FingerOptions {
    int fingerId = 0;
    // Fastest drag, pixels per second.
    float maxSpeed = 3600.0f;
    // The finger stays this far from the screen's sides and on this height (pixels from the bottom).
    float margin = 90.0f;
    float height = 700.0f;
};

class TouchDriver {
public:
    explicit TouchDriver(FingerOptions options = {}) : m_Options(options) {}

    // One frame: drags so the runner's x goes towards `targetX`. `pixelsPerUnit` is how many
    // pixels of drag move the runner one unit in the coming frame.
    void Steer(float runnerX, float targetX, float pixelsPerUnit, float frameSeconds);
    // Puts the finger down at `position` (pixels) if it is up.
    void Press(glm::vec2 position);
    void Release();

    bool IsDown() const { return m_Down; }
    glm::vec2 Position() const { return m_Position; }
    int Regrips() const { return m_Regrips; }
    int Presses() const { return m_Presses; }

private:
    FingerOptions m_Options;
    bool m_Down = false;
    glm::vec2 m_Position{0.0f};
    int m_Regrips = 0;
    int m_Presses = 0;
};

}  // namespace autoplay
