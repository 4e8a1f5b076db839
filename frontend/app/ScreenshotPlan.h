#pragma once
// Decides, frame by frame, which of the asked-for screenshots are due: frame numbers, or moments
// of a level: "menu" (the main menu showing its level), "run" (a few seconds into the run), "end"
// (the runner on its way through the end area to the tower), "passed" (the level-passed screen).
// Each is taken once. Owns its list.
#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

class ScreenshotPlan {
public:
    static constexpr double kMenuSeconds = 0.5;
    static constexpr double kRunSeconds = 3.0;
    static constexpr double kEndSeconds = 1.2;
    static constexpr double kPassedSeconds = 1.0;

    // Where the game is this frame.
    struct Progress {
        uint64_t frame = 0;
        bool levelShown = false;      // the game manager has a level
        int state = -1;               // game::GameState, -1 before there is a game manager
        double secondsInState = 0.0;  // game time since that state began
        double secondsAtEnd = -1.0;   // game time since the runner reached the end area; -1 before
    };

    explicit ScreenshotPlan(std::vector<std::string> items);

    // The file names (without ".png") of the shots due now: the moment's name, or "frame-N".
    std::vector<std::string> Due(const Progress& progress);
    bool Done() const;
    // A screen moment is still to be shot in the state the game is in: whoever presses the
    // screens' buttons waits, so the screen stays up until it is shot.
    bool Awaits(const Progress& progress) const;
    bool Wants(const std::string& item) const;

private:
    struct Item {
        std::string name;
        int64_t frame = -1;  // -1 for a moment
        bool taken = false;
    };
    std::vector<Item> m_Items;
};

}  // namespace frontend
