#pragma once
// Turns an animator state into a simple pose: a transform applied to the animated object and
// everything under it (a bounce for a dance, a reach for a grab, a shake for a bad mood). A
// stateless helper; the pose depends only on the state's name and normalized time.
#include <string_view>

#include <glm/mat4x4.hpp>

namespace frontend {

class Pose {
public:
    enum class Kind { None, Idle, Dance, ThumbsUp, Reach, Lean, Cheer, Shake };

    // By the state's name: "Dance", "ThumbsUp" ("Thumb..."), "Grab"/"Get" (reach down),
    // "Catch" (lean forward), "Positive"/"Cheer"/"Progress" (a hop), "Negative"/"Upset"/"Shake",
    // anything with "Idle" or "Sit"; other states (a box's "Open", "Close") hold no pose.
    static Kind Classify(std::string_view state);
    // One-shot poses run once over normalized time 0..1 and then rest; idle and dance loop.
    static glm::mat4 Evaluate(Kind kind, float normalizedTime);
    static glm::mat4 Evaluate(std::string_view state, float normalizedTime) {
        return Evaluate(Classify(state), normalizedTime);
    }
};

}  // namespace frontend
