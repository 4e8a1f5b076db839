#pragma once
// The autoplay bot: plays the running game as a person would, only through the screen. Each frame
// it reads the track ahead of the runner (doors, machines, obstacles, thieves, loose items), picks
// where the stack should run, drags one finger (engine::Input, pixels) to steer it there, and taps
// the buttons of the screens on show. Call Step() once per frame before engine::Engine::Step.
// It owns its own event system unless given one; it holds no raw pointers into the game.
#include <cstdint>
#include <memory>
#include <string>

#include "tools/autoplay/LanePlanner.h"

namespace engine {
class EventSystem;
}

namespace autoplay {

struct AutoplayOptions {
    // Taps go to this event system (the front end's); the bot keeps its own when none is given.
    engine::EventSystem* Events = nullptr;
    int FingerId = 0;
    // Fastest drag of the steering finger, pixels per second.
    float FingerSpeed = 3600.0f;
    // Least frames between two plans of where to steer: a new plan is made only once the track
    // ahead shows something the last one did not foresee (a piece or an item coming into reach,
    // the stack other than it expected), or the last one is HoldFrames old.
    int PlanEvery = 12;
    int HoldFrames = 72;
    // A piece or loose item the last plan did not see calls for a new one once it comes within this
    // share of the plan's look ahead: the plan made then sees the pieces just behind it too.
    float ReplanReach = 0.8f;
    // How a plan is searched: the lanes, the horizon, the moves tried.
    PlannerOptions Planner;
    // Frames a button must have been on screen before the bot taps it.
    int ReactFrames = 18;
    // At a full chest: try to open it with a video, else give it up.
    bool OpenChests = true;
    // Press the screens' buttons (start, serve, reward, chest, next); off: only steer.
    bool PressButtons = true;
    // Log every new plan (where, why, what it is worth) to the debug log.
    bool Trace = false;
};

struct AutoplayStats {
    int64_t Frames = 0;
    int64_t SteeringFrames = 0;
    int64_t Plans = 0;
    // Plan checks that found the track ahead going as foreseen.
    int64_t PlansKept = 0;
    int Taps = 0;
    int Regrips = 0;
    int LevelsSeen = 0;
};

class AutoplayBot {
public:
    explicit AutoplayBot(AutoplayOptions options = {});
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // One frame of play: taps a due button, plans when due, moves the finger.
    void Step();

    const AutoplayStats& Stats() const;
    // What the bot is about, e.g. "steer to 1.25 for Upgrade Door 3" or "tap GetButton".
    const std::string& Activity() const;
    // The x the bot steers the runner to.
    float AimX() const;
    // A button the bot wanted but something else on screen was over it; empty when none.
    const std::string& Covered() const;

private:
    struct State;
    std::unique_ptr<State> m_State;
};

}  // namespace autoplay
