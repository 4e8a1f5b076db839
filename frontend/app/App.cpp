/*
 * Runs one desktop session from opening the window to the exit code. Run picks windowed or
 * headless play, StartGame builds the engine and boots the content, and Loop plays until a quit, a
 * goal, the tour's end or the time limit stops it. In each turn input comes first, then the engine
 * step; Track then condenses the game's state into m_Progress, which decides the screenshots and
 * holds back the bot in the next turn. Report and the registry save come last, while the engine
 * still exists.
 */
#include "frontend/app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <SDL2/SDL.h>

#include "content/Boot.h"
#include "content/levels/LevelLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Services.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/render/Animator.h"
#include "engine/render/VirtualCamera.h"
#include "frontend/app/StandardTour.h"
#include "frontend/app/Tour.h"
#include "frontend/app/UiInputRouter.h"
#include "frontend/debug/ImGuiOverlays.h"
#include "frontend/platform/SdlAudio.h"
#include "frontend/platform/SdlEvents.h"
#include "frontend/platform/SdlHaptics.h"
#include "frontend/platform/SdlTourHost.h"
#include "frontend/platform/SdlWindow.h"
#include "frontend/render/GlRenderer.h"
#include "frontend/render/Screenshot.h"
#include "frontend/services/DesktopAds.h"
#include "frontend/world/SceneCollector.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/Level.h"
#include "game/core/Registry.h"
#include "game/runner/CameraManager.h"
#include "game/runner/PlayerBehaviour.h"
#include "tools/autoplay/AutoplayBot.h"

namespace frontend {
namespace {

using Clock = std::chrono::steady_clock;

// Used when the game names no positive target rate.
constexpr int kDefaultFrameRate = 60;
// A hitch longer than this is played as this long, so the runner never jumps through a door.
constexpr double kLongestFrame = 0.1;
// --until-passed quits this long after the level was passed, once every screenshot is taken.
constexpr double kPassedSeconds = 1.2;
// The camera manager's camera that follows the runner from the finish to the tower.
constexpr size_t kRunToEndCamera = 1;
// The headless fallback stands for a phone in portrait.
constexpr float kHeadlessDpi = 440.0f;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Read again each frame, so a rate changed by the game counts from the next one. Zero or a
// negative rate becomes 60, which also keeps the 1/fps divisions in Loop finite.
int TargetFrameRate() {
    const int fps = engine::Time::TargetFrameRate();
    return fps > 0 ? fps : kDefaultFrameRate;
}

// The command line's folder, else the user's data folder (SDL's pref path); empty when neither.
std::filesystem::path DataFolder(const std::string& commandLine) {
    // Returned as given, without checking that it exists; StartGame creates it when it opens the
    // preferences.
    if (!commandLine.empty()) return commandLine;
    // SDL allocates this string and the caller must release it with SDL_free, so it is copied into
    // the path first.
    char* folder = SDL_GetPrefPath("KitchenRunner", "kitchen-runner");
    if (!folder) return {};
    std::filesystem::path path(folder);
    SDL_free(folder);
    return path;
}

}  // namespace

// The plan copies its list from m_Options, not from the parameter, which has been moved from by
// then. This relies on m_Options being declared before m_Plan, since members are initialised in
// declaration order.
App::App(AppOptions options)
    : m_Options(std::move(options)),
      m_Meshes(MeshLibrary::MakeDefault()),
      m_Atlas(SpriteAtlas::MakeDefault()),
      m_Plan(m_Options.screenshots) {}

// The tour host points at the overlays, so it goes first; the overlays follow while the window's
// GL context still exists. The other members go in reverse declaration order: the engine before
// the renderer, the window after it, and the event system last of these.
App::~App() {
    m_TourHost.reset();
    m_Overlays.reset();
}

// Afterwards m_Window is set exactly when a window is open, which StartGame relies on to choose
// what it installs. On failure the reason stays in m_WindowFailure for Run's exit code.
bool App::OpenWindow() {
    m_Window = std::make_unique<SdlWindow>();
    SdlWindow::Config config;
    config.width = m_Options.width;
    config.height = m_Options.height;
    config.fullscreen = m_Options.fullscreen;
    // The same option switches off the limiter in Loop, so an unpaced run is held back by neither.
    config.vsync = !m_Options.unpaced;
    if (!m_Window->Open(config)) {
        std::fprintf(stderr, "kitchen-runner: %s\n", m_Window->Error().c_str());
        // Copied before the reset, which destroys the object that knows the reason.
        m_WindowFailure = m_Window->GetFailure();
        m_Window.reset();
        return false;
    }
    return true;
}

// Needs the window's fate settled, since sound, haptics, overlays and tour are set up only with
// one. The preference store is installed before the registry is first touched here, and the input
// object exists before the content boots its scenes.
void App::StartGame(int width, int height, float dpi) {
    engine::EngineOptions eo;
    eo.seed = m_Options.seed;
    eo.screenWidth = width;
    eo.screenHeight = height;
    eo.screenDpi = dpi;
    m_Engine = std::make_unique<engine::Engine>(eo);
    engine::Screen::Set(width, height, dpi);

    // A fresh install writes nothing to the player's data folder, only to one it was given.
    const bool writes = !m_Options.fresh || !m_Options.dataDir.empty();
    // A normal run gets the given folder or the default one. A fresh run with a folder passes it
    // on to the services but skips the preferences below; a fresh run without one leaves it empty.
    const std::filesystem::path folder = writes ? DataFolder(m_Options.dataDir) : std::filesystem::path();
    if (!m_Options.fresh && !folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        engine::Services::SetPreferences(engine::SqlitePreferenceStore::Open(folder / "preferences.sqlite"));
    }
    // A headless run installs neither sound nor haptics.
    if (m_Window) {
        InstallSdlAudio();
        InstallSdlHaptics();
    }
    // Zero or less means no level was asked for, and the registry keeps its own.
    if (m_Options.level > 0) game::Registry::SetCurrentLevelNo(m_Options.level);

    // Before the scenes: its update runs first in every frame.
    engine::GameObject* input = engine::GameObject::Create("App Input");
    auto* router = input->AddComponent<UiInputRouter>();
    // The bot taps the buttons itself; then the window's touches stay away from the screens.
    router->Events = m_Options.autoplay ? nullptr : &m_Events;
    engine::DontDestroyOnLoad(input);

    if (m_Options.autoplay) {
        autoplay::AutoplayOptions bot;
        bot.Events = &m_Events;
        // A played video outlasts the bot's patience at the chest: it tries only scripted ones.
        bot.OpenChests = m_Options.scriptedVideo.has_value();
        m_Bot = std::make_unique<autoplay::AutoplayBot>(bot);
    }
    // The services are set up around the boot: BeforeBoot takes the files and the folder, the boot
    // then asks for the settings path, and AfterBoot finishes. The ads are looked up only after
    // BeforeBoot and may be absent, hence the null test before the script is set.
    DesktopServices::Request services;
    services.SettingsFile = m_Options.settingsFile;
    services.RemoteConfigFile = m_Options.remoteConfigFile;
    services.DataFolder = folder;
    m_Services.BeforeBoot(services);
    if (m_Options.scriptedVideo && m_Services.Ads()) m_Services.Ads()->Script(*m_Options.scriptedVideo);
    content::BootOptions boot;
    boot.SettingsPath = m_Services.BootSettingsPath();
    // A failed boot is reported but does not end the run.
    if (!content::Boot(boot)) std::fprintf(stderr, "kitchen-runner: the content did not boot cleanly\n");
    m_Services.AfterBoot();
    // Made after the services because it takes their ads, and before the tour host, which keeps a
    // pointer to it.
    if (m_Window) m_Overlays = std::make_unique<ImGuiOverlays>(*m_Window, m_Services.Ads());
    if (m_Options.tour && m_Window) {
        m_TourHost = std::make_unique<SdlTourHost>(*m_Window, m_Overlays.get());
        m_Tour = std::make_unique<Tour>(StandardTour::Steps());
    }
}

// Returns the process exit code. The early returns happen before StartGame, so there is no engine
// to quit and no registry to save on those paths.
int App::Run() {
    const bool windowed = OpenWindow();
    // The headless fallback never applies to a tour, even when it was asked for.
    if (!windowed && (!m_Options.headlessFallback || m_Options.tour)) {
        if (m_Options.tour) std::fprintf(stderr, "kitchen-runner: the tour needs a window\n");
        // Only a missing display gives 3; any other window failure gives 4.
        return m_WindowFailure == SdlWindow::Failure::NoDisplay ? kNoDisplay : kNoGraphics;
    }
    if (windowed) {
        m_Renderer = std::make_unique<GlRenderer>();
        // A renderer that cannot start ends the run with 4; the headless fallback covers only a
        // window that did not open.
        if (!m_Renderer->Init(m_Meshes, m_Atlas)) {
            std::fprintf(stderr, "kitchen-runner: the OpenGL ES 3.0 renderer could not start (see above)\n");
            return kNoGraphics;
        }
        m_Collector = std::make_unique<SceneCollector>(m_Meshes, m_Atlas);
        StartGame(m_Window->DrawableWidth(), m_Window->DrawableHeight(), m_Window->Dpi());
    } else {
        std::fprintf(stderr, "kitchen-runner: playing headless, without a window\n");
        if (!m_Options.screenshots.empty())
            std::fprintf(stderr, "kitchen-runner: no screenshots without a window\n");
        // The headless screen is twice the configured size each way: 400 x 800 becomes 800 x 1600.
        StartGame(m_Options.width * 2, m_Options.height * 2, kHeadlessDpi);
    }
    if (!std::filesystem::is_directory(m_Options.outDir) && !m_Options.screenshots.empty()) {
        std::error_code error;
        std::filesystem::create_directories(m_Options.outDir, error);
    }
    const int code = Loop(windowed);
    // Reads the live game manager and the registry, so it comes before the quit is broadcast.
    Report(windowed);
    // Quitting is broadcast (the game keeps the pause date), then the registry is written.
    m_Engine->RequestQuit();
    game::Registry::Save();
    return code;
}

// One turn is one engine step. A quit from the window does not cut the turn short: the frame is
// still stepped and drawn, and the loop ends at its next test.
int App::Loop(bool windowed) {
    Clock::time_point last = Clock::now();
    bool quit = false;
    while (!quit) {
        const Clock::time_point start = Clock::now();
        const int fps = TargetFrameRate();
        // Its inputs join the window's queue before it is read.
        if (m_Tour) m_Tour->Frame(*m_TourHost, engine::Time::UnscaledDeltaTime());
        if (windowed) {
            // Dereferences m_Tour, so it is handed to the poll only when there is a tour.
            const auto trace = [this](std::string_view line) { m_Tour->Hear(line); };
            const SdlEvents::Result events = SdlEvents::Poll(
                *m_Window, m_Pointers, m_Options.autoplay,
                [this](const SDL_Event& e) { return m_Overlays && m_Overlays->Takes(e); },
                m_Tour ? std::function<void(std::string_view)>(trace) : nullptr);
            quit = events.quit;
            if (events.resized)
                engine::Screen::Set(m_Window->DrawableWidth(), m_Window->DrawableHeight(), m_Window->Dpi());
            // The bot and the tour play on without the keyboard (a test's screen has no window
            // manager).
            const bool byFocus = !m_Options.autoplay && !m_Options.tour;
            // Pause is applied before resume, so when both arrive in one poll the game ends up
            // running.
            if (events.paused || (byFocus && events.focusLost)) m_Engine->SetApplicationPaused(true);
            if (events.resumed || (byFocus && events.focusGained)) m_Engine->SetApplicationPaused(false);
        }
        // Not before the menu shows its level: once the bot has stepped, it taps the screens by itself.
        if (m_Bot && m_Progress.levelShown && !m_Plan.Awaits(m_Progress)) m_Bot->Step();
        // A fixed step is the same length however long the frame really took, 1/60 s at 60 fps.
        // Otherwise the real time since the last frame counts, capped: a 250 ms hitch plays as 0.1
        // s and the remaining 0.15 s is dropped, not caught up.
        double dt = 1.0 / double(fps);
        if (!m_Options.fixedStep) dt = std::clamp(Seconds(start - last), 0.0, kLongestFrame);
        last = start;
        m_Engine->Step(float(dt));
        // After the step, so the state and the time belong to the frame about to be drawn.
        // Unscaled time keeps the waits the same length when the game slows its own clock.
        Track(engine::Time::UnscaledDeltaTime());
        quit = quit || m_Engine->IsQuitRequested();

        int worldDraws = 0, screenDraws = 0;
        if (windowed) {
            m_Collector->Collect(glm::vec2(m_Window->DrawableWidth(), m_Window->DrawableHeight()), m_Scene);
            const RenderStats drawn =
                m_Renderer->Render(m_Scene, m_Window->DrawableWidth(), m_Window->DrawableHeight());
            worldDraws = drawn.worldDraws;
            screenDraws = drawn.screenDraws;
            // The overlays are drawn over the scene, then the shots are taken, so they include the
            // overlays. Both come before the swap, after which the back buffer's contents can no
            // longer be relied on.
            if (m_Overlays) m_Overlays->Draw();
            Shoot(true);
            m_Window->Swap();
        } else {
            Shoot(false);
        }
        // Measured after the swap but before the limiter's sleep, so the sleep is not counted as
        // work.
        const double work = Seconds(Clock::now() - start);
        if (m_Options.stats)
            m_Stats.Add(work * 1000.0, worldDraws, screenDraws, uint32_t(m_Scene.instances.size()));

        if (Finished()) break;
        if (m_Tour && m_Tour->GetStatus() != Tour::Status::Running) break;
        // A limit of zero or less means none. It counts game time, so with a fixed step it falls
        // after the same number of frames on a slow or a fast machine.
        if (m_Options.maxSeconds > 0.0 && engine::Time::UnscaledTimeAsDouble() >= m_Options.maxSeconds) break;
        // Vsync paces a 60 Hz screen; the limiter covers screens without it and other rates.
        if (windowed && !m_Options.unpaced) {
            // Due is counted from the frame's start, so the work is part of the budget: at 60 fps,
            // 6 ms of work leaves about 10.7 ms to sleep. When the time is already past,
            // sleep_until returns at once.
            const Clock::time_point due = start + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(1.0 / double(fps)));
            std::this_thread::sleep_until(due);
        }
    }
    // The tour's result is judged first and hides the other codes.
    if (m_Tour && m_Tour->GetStatus() != Tour::Status::Done) {
        std::fprintf(
            stderr, "kitchen-runner: the tour did not finish: %s\n",
            m_Tour->GetStatus() == Tour::Status::Failed ? m_Tour->Failure().c_str() : "the time ran out");
        return kTourFailed;
    }
    if (m_Options.untilPassed && !m_Passed) {
        std::fprintf(stderr, "kitchen-runner: the level was not passed within %.1f s\n",
                     m_Options.maxSeconds);
        return kNotPassed;
    }
    // A screenshot that could not be saved also gives 1, even when no level had to be passed.
    return m_ShotsFailed > 0 ? kNotPassed : 0;
}

// Called once per engine step with that step's game time. Before there is a game manager the state
// is -1.
void App::Track(double seconds) {
    const game::GameManager* manager = game::GameManager::Instance();
    const int state = manager ? int(manager->GameState()) : -1;
    ++m_Progress.frame;
    // The frame that enters a state counts as 0 s in it; time is added from the next one on. At 60
    // fps a wait of 0.5 s thus ends about 30 frames later.
    if (state != m_Progress.state) {
        m_Progress.state = state;
        m_Progress.secondsInState = 0.0;
        // Back at the menu the end clock is unset, so the next level starts without the last one's
        // time.
        if (state == int(game::GameState::MainMenu)) m_Progress.secondsAtEnd = -1.0;
    } else {
        m_Progress.secondsInState += seconds;
    }
    m_Progress.levelShown = manager && manager->CurrentLevel && !manager->FirstUpdate;
    // Added before m_Passed is set, so the passing frame itself counts as 0 s. m_Passed stays set
    // for the rest of the run, also when a new level starts.
    if (m_Passed) m_SecondsPassed += seconds;
    if (state == int(game::GameState::LevelPassed)) m_Passed = true;
    // At the end: the camera that runs with the runner to the tower is live, or the runner's hand
    // has taken its end pose (parked at the tower).
    const game::PlayerBehaviour* runner = manager ? manager->PlayerBehaviour.Get() : nullptr;
    const engine::Animator* hand =
        runner ? runner->GetGameObject().GetComponentInChildren<engine::Animator>() : nullptr;
    const bool parked = hand && (hand->IsInState("EndIdle") || hand->IsInState("Dance"));
    const game::CameraManager* cameras = game::CameraManager::Instance();
    // The size test covers a list that has no camera at index 1 yet.
    const engine::VirtualCamera* toEnd = cameras && cameras->VirtualCameras.size() > kRunToEndCamera
                                             ? cameras->VirtualCameras[kRunToEndCamera].Get()
                                             : nullptr;
    // The first frame at the end turns -1 into 0, later ones add their time. If neither sign holds
    // for a frame, the clock keeps its value.
    if (parked || (toEnd && toEnd->IsLive()))
        m_Progress.secondsAtEnd = m_Progress.secondsAtEnd < 0.0 ? 0.0 : m_Progress.secondsAtEnd + seconds;
}

// Must run before the swap. Loop leaves as soon as the tour stops running, so the failure picture
// is taken once.
void App::Shoot(bool windowed) {
    // Asked for in headless runs too, though nothing is saved: Due marks its items as taken, and
    // Finished waits for the plan to be done.
    for (const std::string& name : m_Plan.Due(m_Progress))
        if (windowed) SaveShot(name);
    if (m_TourHost)
        for (const std::string& name : m_TourHost->TakeShots()) SaveShot(name);
    // The screen the tour gave up on, for whoever reads its failure.
    if (windowed && m_Tour && m_Tour->GetStatus() == Tour::Status::Failed) SaveShot("tour-failed");
}

// Needs an open window. The name "menu" with the folder "shots" gives shots/menu.png.
void App::SaveShot(const std::string& name) {
    std::error_code error;
    std::filesystem::create_directories(m_Options.outDir, error);
    const std::string path = (std::filesystem::path(m_Options.outDir) / (name + ".png")).string();
    if (Screenshot::Save(path, m_Window->DrawableWidth(), m_Window->DrawableHeight())) {
        ++m_ShotsWritten;
        std::printf("kitchen-runner: screenshot %s at frame %llu\n", path.c_str(),
                    static_cast<unsigned long long>(m_Progress.frame));
    } else {
        // Makes Loop return a failure code at the end unless another failure comes first.
        ++m_ShotsFailed;
    }
}

// The 1.2 s wait outlasts the 1.0 s that the plan's "passed" shot needs, and an outstanding shot
// holds the run open until the time limit.
bool App::Finished() const {
    return m_Options.untilPassed && m_Passed && m_Plan.Done() && m_SecondsPassed >= kPassedSeconds;
}

// Works without a game manager or a level, printing "none" and "-" in their place.
void App::Report(bool windowed) const {
    const game::GameManager* manager = game::GameManager::Instance();
    const game::Level* level = manager ? manager->CurrentLevel.Get() : nullptr;
    std::printf(
        "kitchen-runner: %s, %llu frames, %.2f s of game time, state %s, level number %d (%s)%s\n",
        windowed ? "windowed" : "headless", static_cast<unsigned long long>(m_Progress.frame),
        engine::Time::UnscaledTimeAsDouble(), manager ? game::GameStateName(manager->GameState()) : "none",
        game::Registry::CurrentLevelNo(), level ? content::LevelLoader::FoodTypeName(level->Type) : "-",
        m_Passed ? ", a level was passed" : "");
    if (!m_Plan.Done() && windowed)
        std::printf("kitchen-runner: not every screenshot asked for was taken (%d written)\n",
                    m_ShotsWritten);
    if (m_Options.stats)
        std::printf("kitchen-runner: %s\n", FrameStats::Describe(m_Stats.Summarize()).c_str());
}

}  // namespace frontend
