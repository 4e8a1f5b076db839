#pragma once
// Drains SDL's event queue once a frame: pointer events (mouse and touch, each kind's copies of
// the other dropped) go to the PointerInput, window events come back as flags. Holds no state
// beyond the call.
#include <functional>
#include <string_view>

union SDL_Event;

namespace frontend {

class PointerInput;
class SdlWindow;

class SdlEvents {
public:
    struct Result {
        bool quit = false;
        bool resized = false;
        bool paused = false;  // the window was hidden or the app sent to the background
        bool resumed = false;
        bool focusLost = false;  // another window has the keyboard
        bool focusGained = false;
    };

    // With `ignorePointers` (the bot plays) the pointer events are read and dropped.
    // `takes` sees every event first; one it returns true for goes no further (an overlay's).
    // `trace`, when given, hears where each button press and release went, and every focus change
    // and cancel: a scripted run's record of why a click came to nothing.
    static Result Poll(SdlWindow& window, PointerInput& pointers, bool ignorePointers,
                       const std::function<bool(const SDL_Event&)>& takes = nullptr,
                       const std::function<void(std::string_view)>& trace = nullptr);
};

}  // namespace frontend
