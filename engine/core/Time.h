#pragma once
// The engine clock. Advanced only by Engine::Step, so a run replays exactly for the same
// sequence of frame times. Reset with the engine.
#include <cstdint>

namespace engine {

class Time {
public:
    static float DeltaTime();          // scaled, clamped to MaximumDeltaTime
    static float UnscaledDeltaTime();  // the frame's real length
    static float GetTime();            // scaled seconds since start
    static double GetTimeAsDouble();
    static float UnscaledTime();
    static double UnscaledTimeAsDouble();
    // Real seconds since start. Headless it follows the unscaled frame times; the app may feed
    // the wall clock instead (SetRealtimeSource).
    static double RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
    static int TargetFrameRate();  // -1: platform default
    static void SetTargetFrameRate(int fps);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float MaximumDeltaTime();
    static bool InFixedStep();

    // Engine side.
    static void BeginFrame(float realDelta);
    static void SetRealtimeSource(double (*source)());
    static void SetInFixedStep(bool inFixed);
    static void Reset();
};

}  // namespace engine
