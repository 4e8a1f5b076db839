#pragma once
// Dear ImGui over the game's picture: the context and its SDL and OpenGL ES backends. Lives
// inside the window's GL context; one per window, shut down before the window closes.
union SDL_Event;
struct SDL_Window;

namespace frontend {

class ImGuiLayer {
public:
    ImGuiLayer() = default;
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // False, with a log line, when a backend does not start; the layer then stays off.
    bool Init(SDL_Window* window, void* glContext);
    bool IsLive() const { return m_Live; }
    // True when the event is ImGui's: the pointer is over one of its windows, or it has the keys.
    bool Handle(const SDL_Event& event);
    void BeginFrame();
    void EndFrame();

private:
    bool m_Live = false;
    bool m_SdlBackend = false;
};

}  // namespace frontend
