#include "frontend/platform/SdlEvents.h"

#include <SDL2/SDL.h>

#include "frontend/platform/PointerInput.h"
#include "frontend/platform/SdlWindow.h"

namespace frontend {
namespace {

using Kind = PointerInput::Kind;
using Source = PointerInput::Source;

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
    e.position = glm::vec2(f.x * float(window.DrawableWidth()), f.y * float(window.DrawableHeight()));
    // ... and every mouse press as a touch from this one.
    e.synthesized = f.touchId == SDL_MOUSE_TOUCHID;
    return e;
}

}  // namespace

SdlEvents::Result SdlEvents::Poll(SdlWindow& window, PointerInput& pointers, bool ignorePointers,
                                  const std::function<bool(const SDL_Event&)>& takes) {
    Result result;
    const int height = window.DrawableHeight();
    auto feed = [&](const PointerInput::Event& e) {
        if (!ignorePointers) pointers.Handle(e, height);
    };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Quitting and window changes always reach the app.
        if (takes && takes(event) && event.type != SDL_QUIT && event.type != SDL_WINDOWEVENT) continue;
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
                if (event.button.button == SDL_BUTTON_LEFT)
                    feed(Mouse(event.type == SDL_MOUSEBUTTONDOWN ? Kind::Press : Kind::Release,
                               event.button.x, event.button.y, event.button.which, window));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.state & SDL_BUTTON_LMASK)
                    feed(Mouse(Kind::Move, event.motion.x, event.motion.y, event.motion.which, window));
                break;
            case SDL_FINGERDOWN:
                feed(Finger(Kind::Press, event.tfinger, window));
                break;
            case SDL_FINGERMOTION:
                feed(Finger(Kind::Move, event.tfinger, window));
                break;
            case SDL_FINGERUP:
                feed(Finger(Kind::Release, event.tfinger, window));
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                result.paused = true;
                pointers.CancelAll();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                result.resumed = true;
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        result.resized = window.RefreshSize() || result.resized;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        result.paused = true;
                        pointers.CancelAll();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        result.resumed = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        result.focusLost = true;
                        pointers.CancelAll();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        result.focusGained = true;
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
