/*
 * Drains SDL's event queue and sorts what it finds. An overlay callback sees each event first;
 * what it leaves goes either to PointerInput as a press, move, release or cancel, to the window as
 * a resize or fullscreen toggle, or into the flags of the Result that the app acts on afterwards.
 * Mouse and Finger bring both kinds of pointer to drawable pixels from the top left, the form
 * PointerInput expects. Losing the focus, being hidden or going to the background cancels the
 * pointers that are down, since their releases may never arrive.
 */
#include "frontend/platform/SdlEvents.h"

#include <cstdio>
#include <string>

#include <SDL2/SDL.h>

#include "frontend/platform/PointerInput.h"
#include "frontend/platform/SdlWindow.h"

namespace frontend {
namespace {

using Kind = PointerInput::Kind;
using Source = PointerInput::Source;

// Mouse positions come in window coordinates, which are fewer than the pixels on a high-density
// display: with a ratio of 2, (100, 50) becomes (200, 100). The id is 0 throughout because the
// mouse counts as one finger.
PointerInput::Event Mouse(Kind kind, int x, int y, Uint32 which, const SdlWindow& window) {
    PointerInput::Event e;
    e.kind = kind;
    e.source = Source::Mouse;
    e.id = 0;
    e.position = glm::vec2(float(x), float(y)) * window.PixelRatio();
    // SDL repeats every touch as a mouse event from this device.
    e.synthesized = which == SDL_TOUCH_MOUSEID;
    return e;
}

PointerInput::Event Finger(Kind kind, const SDL_TouchFingerEvent& f, const SdlWindow& window) {
    PointerInput::Event e;
    e.kind = kind;
    e.source = Source::Touch;
    e.id = f.fingerId;
    // SDL gives finger positions as fractions of the window, so 0.5 on a drawable 1080 pixels wide
    // is 540.
    e.position = glm::vec2(f.x * float(window.DrawableWidth()), f.y * float(window.DrawableHeight()));
    // ... and every mouse press as a touch from this one.
    e.synthesized = f.touchId == SDL_MOUSE_TOUCHID;
    return e;
}

}  // namespace

// The flags in the result are set and not cleared during a call, so one poll can report both
// paused and resumed. An empty queue returns them at their defaults.
SdlEvents::Result SdlEvents::Poll(SdlWindow& window, PointerInput& pointers, bool ignorePointers,
                                  const std::function<bool(const SDL_Event&)>& takes,
                                  const std::function<void(std::string_view)>& trace) {
    Result result;
    const int height = window.DrawableHeight();
    // Called for presses and releases only; the wording relies on that, as whatever is not a
    // button or finger going down is written as a release.
    auto note = [&](const SDL_Event& e, const char* fate) {
        if (!trace) return;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN;
        char line[160];
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
            std::snprintf(line, sizeof line, "mouse %s at (%d, %d): %s", down ? "press" : "release",
                          e.button.x, e.button.y, fate);
        else
            std::snprintf(line, sizeof line, "finger %s: %s", down ? "press" : "release", fate);
        trace(line);
    };
    auto feed = [&](const PointerInput::Event& e, const SDL_Event& from) {
        // Stops pointer events before PointerInput sees them, and without a trace line. The
        // cancels below still go through, so fingers already down can be ended while input is
        // ignored.
        if (ignorePointers) return;
        const bool taken = pointers.Handle(e, height);
        // Moves are left out of the trace because they would flood it.
        if (e.kind != Kind::Move)
            note(from, taken ? "to the game"
                             : "dropped (a touch's copy, a release with no press, or a second press)");
    };
    auto cancel = [&](const char* why) {
        // The count has to be read before CancelAll empties the list. With no pointer down the
        // cancel is silent.
        if (trace && pointers.ActiveCount() > 0) trace(std::string("pointers cancelled: ") + why);
        pointers.CancelAll();
    };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Quitting and window changes always reach the app.
        if (takes && takes(event) && event.type != SDL_QUIT && event.type != SDL_WINDOWEVENT) {
            if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP)
                note(event, "taken by an overlay");
            continue;
        }
        switch (event.type) {
            case SDL_QUIT:
                result.quit = true;
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_ESCAPE) result.quit = true;
                if (event.key.keysym.sym == SDLK_F11) window.ToggleFullscreen();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Other buttons are ignored: PointerInput knows the mouse by a single id, so a
                // second button would look like a repeated press.
                if (event.button.button == SDL_BUTTON_LEFT)
                    feed(Mouse(event.type == SDL_MOUSEBUTTONDOWN ? Kind::Press : Kind::Release,
                               event.button.x, event.button.y, event.button.which, window),
                         event);
                break;
            case SDL_MOUSEMOTION:
                // The state holds the buttons down during the motion; hovering is dropped here. A
                // drag whose press was not accepted gets through but finds no finger in
                // PointerInput.
                if (event.motion.state & SDL_BUTTON_LMASK)
                    feed(Mouse(Kind::Move, event.motion.x, event.motion.y, event.motion.which, window),
                         event);
                break;
            case SDL_FINGERDOWN:
                feed(Finger(Kind::Press, event.tfinger, window), event);
                break;
            case SDL_FINGERMOTION:
                feed(Finger(Kind::Move, event.tfinger, window), event);
                break;
            case SDL_FINGERUP:
                feed(Finger(Kind::Release, event.tfinger, window), event);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                result.paused = true;
                cancel("the app went to the background");
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                result.resumed = true;
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        // RefreshSize stands first so that it runs for each size event; the other
                        // way round, || would skip it once resized was true. One resize can send
                        // both events, and a later false does not undo an earlier true.
                        result.resized = window.RefreshSize() || result.resized;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        result.paused = true;
                        cancel("the window was hidden");
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        result.resumed = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Reported apart from paused: losing the focus ends the pointers, but
                        // whether the game should stop is left to the caller.
                        result.focusLost = true;
                        if (trace) trace("the window lost the focus");
                        cancel("the focus was lost");
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        result.focusGained = true;
                        if (trace) trace("the window gained the focus");
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return result;
}

}  // namespace frontend
