#pragma once
// The desktop app's run: opens the window (or falls back to headless when asked), boots the game
// the way the simulator does, then loops: window events and touches, the bot's move, one engine
// frame, reading the scene, drawing, screenshots, pacing to the game's target frame rate. Owns the
// engine, the window, the renderer and everything per run; one App per process run.
#include <memory>
#include <string>

#include "engine/ui/EventSystem.h"
#include "frontend/app/ScreenshotPlan.h"
#include "frontend/meshes/MeshLibrary.h"
#include "frontend/meshes/SpriteAtlas.h"
#include "frontend/platform/AppOptions.h"
#include "frontend/platform/FrameStats.h"
#include "frontend/platform/PointerInput.h"
#include "frontend/platform/SdlWindow.h"
#include "frontend/services/DesktopServices.h"
#include "frontend/world/FrameScene.h"

namespace engine {
class Engine;
}
namespace autoplay {
class AutoplayBot;
}

namespace frontend {

class GlRenderer;
class ImGuiOverlays;
class SceneCollector;
class SdlTourHost;
class Tour;

class App {
public:
    // Exit codes besides 0 (and 2 for a bad command line, which main reports).
    static constexpr int kNotPassed = 1;  // --until-passed and the level was not passed in time
    static constexpr int kNoDisplay = 3;
    static constexpr int kNoGraphics = 4;
    static constexpr int kTourFailed = 5;  // --tour stopped at a step (named on stderr)

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    int Run();

private:
    bool OpenWindow();
    void StartGame(int width, int height, float dpi);
    int Loop(bool windowed);
    // Reads where the game is (state, time in it, the runner parked at the end).
    void Track(double seconds);
    void Shoot(bool windowed);
    void SaveShot(const std::string& name);
    bool Finished() const;
    void Report(bool windowed) const;

    AppOptions m_Options;
    // The event system outlives the engine: the router component and the bot point at it.
    engine::EventSystem m_Events;
    std::unique_ptr<SdlWindow> m_Window;
    SdlWindow::Failure m_WindowFailure = SdlWindow::Failure::None;
    std::unique_ptr<GlRenderer> m_Renderer;
    DesktopServices m_Services;
    // Before the window goes: it lives in the window's GL context.
    std::unique_ptr<ImGuiOverlays> m_Overlays;
    std::unique_ptr<engine::Engine> m_Engine;
    std::unique_ptr<autoplay::AutoplayBot> m_Bot;
    std::unique_ptr<Tour> m_Tour;
    std::unique_ptr<SdlTourHost> m_TourHost;  // reads the overlays: let go before them
    MeshLibrary m_Meshes;
    SpriteAtlas m_Atlas;
    std::unique_ptr<SceneCollector> m_Collector;
    FrameScene m_Scene;
    PointerInput m_Pointers;
    ScreenshotPlan m_Plan;
    ScreenshotPlan::Progress m_Progress;
    FrameStats m_Stats;
    bool m_Passed = false;
    double m_SecondsPassed = 0.0;  // game time since the first level was passed
    int m_ShotsWritten = 0;
    int m_ShotsFailed = 0;
};

}  // namespace frontend
