/*
 * Starts, feeds and stops the ImGui context and its two backends. m_SdlBackend and m_Live record
 * how far Init came: event and frame calls do nothing until both backends run, and the destructor
 * shuts down just what started.
 */
#include "frontend/debug/ImGuiLayer.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "imgui.h"
#include "imgui_impl_opengl3.h"
#include "imgui_impl_sdl.h"

namespace frontend {

ImGuiLayer::~ImGuiLayer() {
    // The backends stop in reverse order of their start, and before the context they work in.
    if (m_Live) ImGui_ImplOpenGL3_Shutdown();
    if (m_SdlBackend) ImGui_ImplSDL2_Shutdown();
    if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
}

bool ImGuiLayer::Init(SDL_Window* window, void* glContext) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written beside the player's files
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    m_SdlBackend = ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    if (!m_SdlBackend || !ImGui_ImplOpenGL3_Init("#version 300 es")) {
        engine::Debug::LogError("The debug overlay (Dear ImGui) could not start; it stays off");
        return false;
    }
    m_Live = true;
    return true;
}

bool ImGuiLayer::Handle(const SDL_Event& event) {
    if (!m_Live) return false;
    // ImGui gets the event whatever the answer below, so its pointer and key state stays current.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

void ImGuiLayer::BeginFrame() {
    if (!m_Live) return;
    // The backends go first: the SDL one supplies the display size and time step that
    // ImGui::NewFrame reads.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
    if (!m_Live) return;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace frontend
