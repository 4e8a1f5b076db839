// Callbacks that kill or create tweens while the manager is advancing them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;

// Uses the engine fixture unchanged, under a name of its own that groups these tests.
class TweenCallbackTest : public testing_support::EngineTest {};

TEST_F(TweenCallbackTest, TweenCreatedInACallbackFirstAdvancesNextFrame) {
    int laterWrites = 0;
    Tween later;
    // Zero duration, so it completes in the first frame and its callback creates the other tween
    // in the middle of the update.
    Tweens::Float(0.0f, 1.0f, 0.0f, [](float) {}).OnComplete([&] {
        later = Tweens::Float(0.0f, 1.0f, 1.0f, [&](float) { ++laterWrites; });
    });
    Frames(1);
    EXPECT_TRUE(later.IsActive());
    // The new tween is active but untouched: the pass that was running when it was created must
    // not reach it.
    EXPECT_EQ(laterWrites, 0);
    EXPECT_EQ(later.Elapsed(), 0.0f);
    Frames(1);
    EXPECT_EQ(laterWrites, 1);
}

TEST_F(TweenCallbackTest, KillingItselfOrOthersMidUpdateIsSafe) {
    std::vector<char> writes;
    int completions = 0;
    // Declared first because the callbacks capture these handles by reference and use each
    // other's, including one that is assigned after them.
    Tween self, earlier, victim;
    earlier = Tweens::Float(0.0f, 1.0f, 1.0f, [&](float) { writes.push_back('e'); });
    // By the time this OnUpdate runs, earlier has written and victim has not, so the three kills
    // cover a tween already advanced, the one running and one still waiting.
    self = Tweens::Float(0.0f, 1.0f, 1.0f, [&](float) { writes.push_back('s'); }).OnUpdate([&] {
        self.Kill();
        earlier.Kill();
        victim.Kill(true);  // completes a tween that has not advanced yet this frame
    });
    victim = Tweens::Float(0.0f, 1.0f, 1.0f, [&](float) { writes.push_back('v'); }).OnComplete([&] {
        ++completions;
        victim.Kill(true);  // already over: no second completion
    });
    Frames(3);
    EXPECT_EQ(writes, (std::vector<char>{'e', 's', 'v'}));  // the victim's write is its jump to the end
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u);
}

TEST_F(TweenCallbackTest, CompletionThatKillsItselfAndStartsANewOneOnTheSameTarget) {
    GameObject* go = GameObject::Create("go");
    int completions = 0;
    Tween first;
    // 0.1 s is six frames, so the completion falls on frame 6 and the replacement needs six more.
    first = Tweens::MoveX(go->GetTransform(), 1.0f, 0.1f).OnComplete([&] {
        ++completions;
        first.Kill(true);
        // Called before the replacement is created. The finished tween is still running its
        // callback here, yet it must not be completed again, or completions would exceed 1.
        Tweens::Kill(*go);  // kills nothing: this one is already over
        Tweens::MoveX(go->GetTransform(), 2.0f, 0.1f).OnComplete([&] { ++completions; });
    });
    Frames(6);
    EXPECT_EQ(completions, 1);
    // True because of the replacement, since the first tween is over.
    EXPECT_TRUE(Tweens::IsTweening(*go));
    Frames(6);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(go->GetTransform().GetPosition().x, 2.0f);
}

TEST_F(TweenCallbackTest, KillWithCompletionSparesTweensStartedByTheCompletions) {
    GameObject* go = GameObject::Create("go");
    std::vector<int> completed;
    Tweens::Float(
        0.0f, 1.0f, 1.0f, [](float) {}, go)
        .OnComplete([&] {
            completed.push_back(1);
            Tweens::Float(
                0.0f, 1.0f, 1.0f, [](float) {}, go)
                .OnComplete([&] { completed.push_back(3); });
        });
    Tweens::Float(
        0.0f, 1.0f, 1.0f, [](float) {}, go)
        .OnComplete([&] { completed.push_back(2); });
    // The count covers the two tweens that existed when Kill was called. The one started by the
    // first completion has the same target but survives, and completes by itself after its 60
    // frames.
    EXPECT_EQ(Tweens::Kill(*go, true), 2);
    EXPECT_EQ(completed, (std::vector<int>{1, 2}));  // oldest first
    EXPECT_TRUE(Tweens::IsTweening(*go));
    Frames(60);
    EXPECT_EQ(completed, (std::vector<int>{1, 2, 3}));
}

// Completing runs the final write, whose OnUpdate here asks for the completion again.
TEST_F(TweenCallbackTest, CompletionRequestedFromItsOwnUpdateHappensOnce) {
    GameObject* go = GameObject::Create("go");
    int updates = 0, completions = 0;
    Tween t = Tweens::LocalMoveX(go->GetTransform(), 3.0f, 1.0f);
    t.OnUpdate([&] {
         ++updates;
         // Reaches the tween whose update is running, and also the item inside the sequence,
         // because both have the same target.
         Tweens::Kill(*go, true);
     }).OnComplete([&] { ++completions; });
    // The same loop through a sequence: the item's update completes the sequence that contains it,
    // and completing writes the item once more.
    Sequence s = Tweens::CreateSequence().Append(
        Tweens::LocalMoveY(go->GetTransform(), 2.0f, 1.0f).OnUpdate([&] { s.Complete(); }));
    Frames(2);
    EXPECT_EQ(updates, 2);  // its own frame, then the jump to the end
    EXPECT_EQ(completions, 1);
    // Both axes are at their ends, so the nested requests did not cut off either final write.
    EXPECT_EQ(go->GetTransform().GetLocalPosition(), glm::vec3(3, 2, 0));
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u);
}

TEST_F(TweenCallbackTest, KillAllFromACallbackStopsEverythingAtOnce) {
    int writes = 0, completions = 0;
    for (int i = 0; i < 5; ++i) {
        Tween t =
            Tweens::Float(0.0f, 1.0f, 1.0f, [&](float) { ++writes; }).OnComplete([&] { ++completions; });
        // The third of five tweens stops them all. The 5 includes the two that have already
        // advanced, the running one and the two still waiting.
        if (i == 2) t.OnUpdate([] { EXPECT_EQ(Tweens::KillAll(), 5); });
    }
    Frames(2);
    // The first three wrote before the kill; the last two were never reached, and the second frame
    // adds nothing.
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u);
}

// Many creations inside a callback grow the pool while the running tween's record is in use.
TEST_F(TweenCallbackTest, PoolGrowthInsideACallbackKeepsTheRunningTweenIntact) {
    int spawnedWrites = 0;
    float value = 0.0f;
    Tween spawner = Tweens::Float(0.0f, 1.0f, 0.5f, [&](float v) { value = v; });
    spawner.OnUpdate([&] {
        // Lets the spawning happen on the first frame alone: from then on the new tweens keep the
        // active count above 1.
        if (spawnedWrites > 0 || engine.GetTweens().ActiveCount() > 1) return;
        for (int i = 0; i < 2000; ++i) Tweens::Float(0.0f, 1.0f, 0.5f, [&](float) { ++spawnedWrites; });
    });
    Frames(1);
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 2001u);
    EXPECT_EQ(spawnedWrites, 0);
    Frames(29);
    EXPECT_EQ(value, 1.0f);
    // Created on frame 1 and first advanced on frame 2, each has written once a frame for 29
    // frames by frame 30.
    EXPECT_EQ(spawnedWrites, 2000 * 29);
    // The spawned tweens started a frame late, so their 0.5 s ends on frame 31, one frame after
    // the spawner's.
    Frames(1);
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u);
}

TEST_F(TweenCallbackTest, ClearFromACallbackDuringTheUpdate) {
    int writes = 0;
    // Clears the manager from inside a setter, so the tween being written is itself removed and
    // the next one must not be reached.
    Tweens::Float(0.0f, 1.0f, 1.0f, [&](float) { engine.GetTweens().Clear(); });
    Tweens::Float(0.0f, 1.0f, 1.0f, [&](float) { ++writes; });
    Frames(2);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u);
    // The manager must stay usable after being cleared mid-update: a new zero-length tween still
    // gets its one write.
    Tweens::Float(0.0f, 1.0f, 0.0f, [&](float) { ++writes; });
    Frames(1);
    EXPECT_EQ(writes, 1);
}

}  // namespace
