#pragma once
// The app's window and its OpenGL ES 3.0 context, through SDL. Owns both (and SDL's video
// subsystem while open); destroying it closes them. Main thread only.
#include <string>

struct SDL_Window;

namespace frontend {

class SdlWindow {
public:
    struct Config {
        int width = 540;
        int height = 960;
        bool fullscreen = false;
        bool vsync = true;
        const char* title = "Kitchen Runner";
    };

    enum class Failure { None, NoDisplay, NoWindow, NoGraphics };

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False with Error() set when there is no display, no GL ES 3 or no window.
    bool Open(const Config& config);
    const std::string& Error() const { return m_Error; }
    Failure GetFailure() const { return m_Failure; }

    // The framebuffer's size in pixels (larger than the window's on a high-DPI screen).
    int DrawableWidth() const { return m_DrawableWidth; }
    int DrawableHeight() const { return m_DrawableHeight; }
    // Drawable pixels per window coordinate (mouse positions come in window coordinates).
    float PixelRatio() const { return m_PixelRatio; }
    // The screen's dots per inch for the drawable, measured or assumed.
    float Dpi() const { return m_Dpi; }
    bool HasVsync() const { return m_Vsync; }
    // Re-reads the sizes after a resize; true when they changed.
    bool RefreshSize();
    void ToggleFullscreen();
    void Swap();
    SDL_Window* Handle() const { return m_Window; }

private:
    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    bool m_VideoUp = false;
    bool m_Vsync = false;
    int m_DrawableWidth = 0;
    int m_DrawableHeight = 0;
    float m_PixelRatio = 1.0f;
    float m_Dpi = 96.0f;
    std::string m_Error;
    Failure m_Failure = Failure::None;
};

}  // namespace frontend
