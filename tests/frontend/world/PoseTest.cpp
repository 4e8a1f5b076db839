// Animator states shown as poses: which state is which pose, one-shot poses settle, loops repeat.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_access.hpp>

#include "frontend/world/Pose.h"

namespace frontend_testing {
namespace {

using frontend::Pose;
using Kind = Pose::Kind;

// Compares element by element with a small tolerance, since poses are computed in floating point
// and a settled one need not be bit-for-bit the identity. glm indexes the column first, then the
// row.
bool SameMatrix(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > 1e-4f) return false;
    return true;
}

TEST(PoseTest, StatesOfTheGameAreShownAsTheirPoses) {
    const std::pair<const char*, Kind> table[] = {
        {"ShovelIdle", Kind::Idle}, {"EndIdle", Kind::Idle},      {"Sit", Kind::Idle},
        {"Dance", Kind::Dance},     {"ThumbsUp", Kind::ThumbsUp}, {"Grab", Kind::Reach},
        {"Get", Kind::Reach},       {"Catch", Kind::Lean},        {"Positive", Kind::Cheer},
        {"Cheer", Kind::Cheer},     {"Negative", Kind::Shake},    {"Upset", Kind::Shake},
        {"Open", Kind::None},       {"Close", Kind::None},        {"", Kind::None},
    };
    // The state name is streamed so that a failure tells which row of the table broke.
    for (const auto& [state, kind] : table) EXPECT_EQ(Pose::Classify(state), kind) << state;
}

TEST(PoseTest, OneShotPosesMoveAndThenRestWhileLoopsRepeat) {
    // Time 0.3 lies inside the movement, 1.0 is the latest moment by which a one-shot pose must be
    // back at the identity, and 4.5 shows that it does not start again.
    for (Kind kind : {Kind::ThumbsUp, Kind::Reach, Kind::Lean, Kind::Cheer, Kind::Shake}) {
        EXPECT_FALSE(SameMatrix(Pose::Evaluate(kind, 0.3f), glm::mat4(1.0f))) << int(kind) << " moves";
        EXPECT_TRUE(SameMatrix(Pose::Evaluate(kind, 1.0f), glm::mat4(1.0f))) << int(kind) << " settles";
        EXPECT_TRUE(SameMatrix(Pose::Evaluate(kind, 4.5f), glm::mat4(1.0f))) << int(kind) << " stays settled";
    }
    for (Kind kind : {Kind::Idle, Kind::Dance}) {
        EXPECT_FALSE(SameMatrix(Pose::Evaluate(kind, 0.3f), glm::mat4(1.0f))) << int(kind);
        // The two times are 2.0 apart, so this holds when a whole number of loops fits into 2.0.
        EXPECT_TRUE(SameMatrix(Pose::Evaluate(kind, 0.3f), Pose::Evaluate(kind, 2.3f)))
            << int(kind) << " loops";
    }
    // A grab reaches down, a cheer jumps up.
    EXPECT_LT(glm::column(Pose::Evaluate(Kind::Reach, 0.5f), 3).y, -0.3f);
    // Column 3 of the matrix is its translation, so y is the height offset.
    EXPECT_GT(glm::column(Pose::Evaluate(Kind::Cheer, 0.25f), 3).y, 0.1f);
    // A state without a pose leaves the object untouched even in mid-time.
    EXPECT_TRUE(SameMatrix(Pose::Evaluate(Kind::None, 0.5f), glm::mat4(1.0f)));
}

}  // namespace
}  // namespace frontend_testing
