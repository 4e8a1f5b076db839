/*
 * Turns the requested screenshot names into items and reports each one once, when the game's
 * progress reaches it. Due changes the list by marking items as taken; Done and Awaits read those
 * marks.
 */
#include "frontend/app/ScreenshotPlan.h"

#include <algorithm>

#include "engine/text/Parse.h"
#include "game/core/GameState.h"

namespace frontend {

// "120" becomes frame 120 with the name "frame-120"; "menu" keeps its name and the frame -1, which
// marks a moment.
ScreenshotPlan::ScreenshotPlan(std::vector<std::string> items) {
    for (std::string& name : items) {
        Item item;
        if (const auto frame = engine::ParseInt64(name)) {
            item.frame = *frame;
            item.name = "frame-" + name;
        } else {
            item.name = std::move(name);
        }
        m_Items.push_back(std::move(item));
    }
}

// Frames compare with >=, so a number already passed is still shot at the next call.
std::vector<std::string> ScreenshotPlan::Due(const Progress& p) {
    using game::GameState;
    std::vector<std::string> due;
    for (Item& item : m_Items) {
        if (item.taken) continue;
        bool now = false;
        if (item.frame >= 0)
            now = p.frame >= uint64_t(item.frame);
        else if (item.name == "menu")
            now = p.levelShown && p.state == int(GameState::MainMenu) && p.secondsInState >= kMenuSeconds;
        else if (item.name == "run")
            now =
                p.state == int(GameState::Playing) && p.secondsInState >= kRunSeconds && p.secondsAtEnd < 0.0;
        else if (item.name == "end")
            now = p.secondsAtEnd >= kEndSeconds;
        else if (item.name == "passed")
            now = p.state == int(GameState::LevelPassed) && p.secondsInState >= kPassedSeconds;
        if (!now) continue;
        item.taken = true;
        due.push_back(item.name);
    }
    return due;
}

// An empty list counts as done.
bool ScreenshotPlan::Done() const {
    return std::all_of(m_Items.begin(), m_Items.end(), [](const Item& i) { return i.taken; });
}

// Ignores the waiting times on purpose: the bot must hold still while the menu's 0.5 s are still
// running, or the screen would be gone before its shot.
bool ScreenshotPlan::Awaits(const Progress& p) const {
    using game::GameState;
    for (const Item& item : m_Items) {
        if (item.taken) continue;
        if (item.name == "menu" && p.levelShown && p.state == int(GameState::MainMenu)) return true;
        if (item.name == "passed" && p.state == int(GameState::LevelPassed)) return true;
    }
    return false;
}

bool ScreenshotPlan::Wants(const std::string& item) const {
    return std::any_of(m_Items.begin(), m_Items.end(), [&](const Item& i) { return i.name == item; });
}

}  // namespace frontend
