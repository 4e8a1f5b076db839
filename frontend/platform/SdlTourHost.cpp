#include "frontend/platform/SdlTourHost.h"

#include <cstdio>
#include <cstring>

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "frontend/debug/ImGuiOverlays.h"
#include "frontend/platform/SdlWindow.h"

namespace frontend {

SdlTourHost::SdlTourHost(SdlWindow& window, const ImGuiOverlays* overlays)
    : m_Window(window), m_Overlays(overlays) {}

void SdlTourHost::Mouse(unsigned type, glm::vec2 at) {
    const int x = int(at.x + 0.5f), y = int(at.y + 0.5f);
    SDL_WarpMouseInWindow(m_Window.Handle(), x, y);
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = type;
    const Uint32 window = SDL_GetWindowID(m_Window.Handle());
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = window;
        event.motion.which = 0;
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.xrel = x - int(m_Last.x + 0.5f);
        event.motion.yrel = y - int(m_Last.y + 0.5f);
    } else {
        event.button.windowID = window;
        event.button.which = 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    m_Last = at;
    if (SDL_PushEvent(&event) < 0)
        engine::Debug::LogError(std::string("Tour: an input was lost: ") + SDL_GetError());
}

void SdlTourHost::Hover(glm::vec2 at) {
    SDL_WarpMouseInWindow(m_Window.Handle(), int(at.x + 0.5f), int(at.y + 0.5f));
    m_Last = at;
}

void SdlTourHost::Press(glm::vec2 at) {
    Mouse(SDL_MOUSEBUTTONDOWN, at);
}

void SdlTourHost::Move(glm::vec2 at) {
    Mouse(SDL_MOUSEMOTION, at);
}

void SdlTourHost::Release(glm::vec2 at) {
    Mouse(SDL_MOUSEBUTTONUP, at);
}

void SdlTourHost::Key(TourKey key, bool down) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(m_Window.Handle());
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key == TourKey::DebugPanel ? SDLK_F1 : SDLK_RETURN;
    event.key.keysym.scancode = key == TourKey::DebugPanel ? SDL_SCANCODE_F1 : SDL_SCANCODE_RETURN;
    if (SDL_PushEvent(&event) < 0)
        engine::Debug::LogError(std::string("Tour: a key was lost: ") + SDL_GetError());
}

void SdlTourHost::Type(std::string_view text) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = SDL_TEXTINPUT;
    event.text.windowID = SDL_GetWindowID(m_Window.Handle());
    if (text.size() >= sizeof event.text.text) {
        engine::Debug::LogError("Tour: text too long to type at once: " + std::string(text));
        return;
    }
    std::memcpy(event.text.text, text.data(), text.size());
    if (SDL_PushEvent(&event) < 0)
        engine::Debug::LogError(std::string("Tour: text was lost: ") + SDL_GetError());
}

void SdlTourHost::Shoot(std::string_view name) {
    m_Shots.emplace_back(name);
}

void SdlTourHost::Note(std::string_view line) {
    std::printf("kitchen-runner: tour %.*s\n", int(line.size()), line.data());
    std::fflush(stdout);
}

float SdlTourHost::PixelRatio() const {
    return m_Window.PixelRatio();
}

glm::vec2 SdlTourHost::WindowSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(m_Window.Handle(), &width, &height);
    return glm::vec2(float(width), float(height));
}

bool SdlTourHost::VideoShowing() const {
    return m_Overlays && m_Overlays->VideoShowing();
}

bool SdlTourHost::DebugPanelOpen() const {
    return m_Overlays && m_Overlays->PanelOpen();
}

const std::vector<DebugPanelItem>& SdlTourHost::DebugPanelItems() const {
    return m_Overlays ? m_Overlays->PanelItems() : m_NoItems;
}

std::vector<std::string> SdlTourHost::TakeShots() {
    std::vector<std::string> shots;
    shots.swap(m_Shots);
    return shots;
}

}  // namespace frontend
