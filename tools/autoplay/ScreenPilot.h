#pragma once
// Presses the screen buttons a player would: start, serve, the plain reward, the chest choice, next,
// and the ones that put pop-ups away. It finds them by name on the game canvas, waits a moment as
// a person would once one shows, and taps its middle through an event system. Holds Refs only;
// a frame allocates nothing.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class Button;
class EventSystem;
class GameObject;
}  // namespace engine

namespace autoplay {

struct PilotOptions {
    // Frames a button must have been on screen before it is tapped.
    int reactFrames = 18;
    // At a full chest: try to open it with a video (the ads service decides), else lose it.
    bool openChests = true;
};

class ScreenPilot {
public:
    explicit ScreenPilot(PilotOptions options = {}) : m_Options(options) {}

    // One frame: taps the button the screen asks for when its moment has come; true when it tapped.
    bool Step(engine::EventSystem& events);

    int Taps() const { return m_Taps; }
    // Name of the last button tapped, and of one that was wanted but could not be hit.
    const std::string& LastTap() const { return m_LastTap; }
    const std::string& Covered() const { return m_Covered; }

    // The button names the pilot looks for on each screen, most wanted first.
    static std::span<const std::string_view> Wanted(int32_t gameState, bool openChests);

private:
    engine::Button* Find(engine::GameObject& canvas, std::string_view name) const;
    bool Tap(engine::EventSystem& events, engine::Button& button);

    PilotOptions m_Options;
    engine::Ref<engine::Button> m_Seen;
    int m_SeenFrames = 0;
    // Open taps at the current level-passed screen; after one, the chest is given up.
    int m_OpenTries = 0;
    int m_Taps = 0;
    std::string m_LastTap;
    std::string m_Covered;
};

}  // namespace autoplay
