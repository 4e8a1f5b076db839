#include "frontend/platform/SdlWindow.h"

#include <cstdlib>
#include <cstring>

#include <SDL2/SDL.h>

namespace frontend {
namespace {

constexpr float kDesktopDpi = 96.0f;

// SDL falls back to drivers that draw nowhere when there is no display; that is no window.
bool DrawsNowhere(const char* driver) {
    if (!driver) return true;
    const bool blind = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return blind && !(asked && std::strcmp(asked, driver) == 0);
}

}  // namespace

SdlWindow::~SdlWindow() {
    if (m_Context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_Context));
    if (m_Window) SDL_DestroyWindow(m_Window);
    if (m_VideoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Open(const Config& config) {
    // Sharp on high-DPI screens: ask for the real pixels (Windows needs telling; others follow
    // SDL_WINDOW_ALLOW_HIGHDPI).
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        m_Error = std::string("no display: ") + SDL_GetError() +
                  " (set DISPLAY or WAYLAND_DISPLAY, or run under xvfb-run)";
        m_Failure = Failure::NoDisplay;
        return false;
    }
    m_VideoUp = true;
    if (DrawsNowhere(SDL_GetCurrentVideoDriver())) {
        m_Error =
            "no display: SDL found no screen to open a window on (set DISPLAY or WAYLAND_DISPLAY, or run "
            "under xvfb-run)";
        m_Failure = Failure::NoDisplay;
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_Window = SDL_CreateWindow(config.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                config.height, flags);
    if (!m_Window) {
        m_Error = std::string("no window: ") + SDL_GetError();
        // Asking for a GL ES 3 window already fails where there is no such GL.
        m_Failure = Failure::NoGraphics;
        return false;
    }
    m_Context = SDL_GL_CreateContext(m_Window);
    if (!m_Context) {
        m_Error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        m_Failure = Failure::NoGraphics;
        return false;
    }
    m_Vsync = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!config.vsync) SDL_GL_SetSwapInterval(0);
    RefreshSize();
    return true;
}

bool SdlWindow::RefreshSize() {
    if (!m_Window) return false;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(m_Window, &w, &h);
    SDL_GL_GetDrawableSize(m_Window, &pw, &ph);
    const bool changed = pw != m_DrawableWidth || ph != m_DrawableHeight;
    m_DrawableWidth = pw;
    m_DrawableHeight = ph;
    m_PixelRatio = w > 0 ? float(pw) / float(w) : 1.0f;
    float diagonal = 0.0f, horizontal = 0.0f, vertical = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(m_Window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, &horizontal, &vertical) == 0 &&
        horizontal > 1.0f)
        m_Dpi = horizontal * m_PixelRatio;
    else
        m_Dpi = kDesktopDpi * m_PixelRatio;
    return changed;
}

void SdlWindow::ToggleFullscreen() {
    if (!m_Window) return;
    const bool full = (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(m_Window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::Swap() {
    if (m_Window) SDL_GL_SwapWindow(m_Window);
}

}  // namespace frontend
