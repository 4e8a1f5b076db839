#pragma once
// The authored description of an animator's states, copied into each Animator that uses it.
// Kept deliberately small: which state a trigger enters, and how long one pass of a state lasts.
#include <functional>
#include <map>
#include <string>

namespace engine {

struct AnimatorController {
    std::string defaultState;                                        // entered when the animator wakes
    std::map<std::string, std::string, std::less<>> triggerToState;  // from any state
    std::map<std::string, float, std::less<>> stateLengths;          // seconds; 1 when absent
};

}  // namespace engine
