/*
 * Keeps one process-wide clock that every accessor reads and BeginFrame moves on by one frame.
 * BeginFrame derives the scaled and unscaled deltas from the real frame length and adds them to
 * running totals. The setters only store values, so a new time scale first shows in the delta of
 * the next BeginFrame.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Clock {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    float timeScale = 1.0f;
    uint64_t frameCount = 0;
    int targetFrameRate = -1;
    float fixedDelta = 0.02f;
    float maximumDelta = 1.0f / 3.0f;
    bool inFixed = false;
    double (*realSource)() = nullptr;
};

Clock& C() {
    static Clock clock;
    return clock;
}

}  // namespace

float Time::DeltaTime() {
    // Between SetInFixedStep(true) and SetInFixedStep(false), callers get the fixed step, with no
    // time scale applied.
    return C().inFixed ? C().fixedDelta : C().delta;
}
float Time::UnscaledDeltaTime() {
    return C().unscaledDelta;
}
float Time::GetTime() {
    return static_cast<float>(C().time);
}
double Time::GetTimeAsDouble() {
    return C().time;
}
float Time::UnscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
double Time::UnscaledTimeAsDouble() {
    return C().unscaledTime;
}
double Time::RealtimeSinceStartup() {
    // The summed realtime keeps growing while a source is set, so passing nullptr later falls back
    // to it.
    return C().realSource ? C().realSource() : C().realtime;
}
float Time::TimeScale() {
    return C().timeScale;
}

void Time::SetTimeScale(float scale) {
    // Negated so that NaN, which fails every comparison, is rejected too.
    if (!(scale >= 0.0f)) {
        Debug::LogError("Time scale must be zero or positive");
        return;
    }
    C().timeScale = std::min(scale, 100.0f);
}

uint64_t Time::FrameCount() {
    return C().frameCount;
}
int Time::TargetFrameRate() {
    return C().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    C().targetFrameRate = fps <= 0 ? -1 : fps;
}
float Time::FixedDeltaTime() {
    return C().fixedDelta;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        Debug::LogError("Fixed delta time must be positive");
        return;
    }
    C().fixedDelta = seconds;
}

float Time::MaximumDeltaTime() {
    return C().maximumDelta;
}
bool Time::InFixedStep() {
    return C().inFixed;
}

void Time::BeginFrame(float realDelta) {
    Clock& c = C();
    if (!(realDelta >= 0.0f)) realDelta = 0.0f;
    c.unscaledDelta = realDelta;
    // Clamped before scaling: a 0.5 s frame at scale 2 gives about 0.667, while unscaledTime still
    // gains 0.5.
    c.delta = std::min(realDelta, c.maximumDelta) * c.timeScale;
    c.time += c.delta;
    c.unscaledTime += realDelta;
    c.realtime += realDelta;
    ++c.frameCount;
}

void Time::SetRealtimeSource(double (*source)()) {
    C().realSource = source;
}
void Time::SetInFixedStep(bool inFixed) {
    C().inFixed = inFixed;
}
void Time::Reset() {
    // Also drops the realtime source and restores the default scale and steps.
    C() = Clock{};
}

}  // namespace engine
