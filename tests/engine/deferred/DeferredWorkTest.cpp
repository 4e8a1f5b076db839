/*
 * Checks when delayed calls, timers and routines resume, and that they end with their owner. Small
 * components schedule work from Update, from outside a frame or from another callback, and record
 * the frame count when it runs. The tests then step the engine by fixed frame times and compare
 * those records with exact frame numbers and orders. Destroying, deactivating and cancelling are
 * checked the same way, partly through the number of entries left in the engine's lists. Since the
 * expected frames follow from delay divided by frame time, changing a step length changes the
 * expected values too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/deferred/Timers.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

enum class Kind { Invoke, Routine, Timer };

// Schedules one piece of deferred work from its first Update and records the frames.
class Scheduler : public Component {
public:
    // The test sets these inputs after AddComponent and before the first step, because the first
    // Update reads them.
    Kind kind = Kind::Invoke;
    float wait = 0.0f;
    bool nextFrame = false;
    // Zero also means not scheduled yet. That works because the frame count is already 1 in the
    // first Update.
    uint64_t scheduledAt = 0;
    uint64_t firedAt = 0;
    int fired = 0;

    void Fire() {
        ++fired;
        firedAt = Time::FrameCount();
    }

    // A coroutine that picks its kind of wait when it first runs; the wait in seconds is ignored
    // when nextFrame is set.
    Routine Wait() {
        if (nextFrame) {
            co_await NextFrame{};
        } else {
            co_await Seconds{wait};
        }
        Fire();
    }

protected:
    void Update() override {
        // Update runs again in later frames, so without this return the work would be scheduled
        // repeatedly and fired would exceed 1.
        if (scheduledAt) return;
        scheduledAt = Time::FrameCount();
        switch (kind) {
            case Kind::Invoke:
                Invoke(&Scheduler::Fire, wait);
                break;
            case Kind::Routine:
                StartCoroutine(Wait());
                break;
            case Kind::Timer:
                // The last argument makes this component the timer's owner. The callback holds a
                // bare pointer to it, so the timer has to end when the component does.
                Timers::Once(
                    wait, [this] { Fire(); }, this);
                break;
        }
    }
};

struct WaitCase {
    const char* name;
    Kind kind;
    float wait;  // seconds; < 0 means one frame at the case's rate
    bool nextFrame;
    int fps;
    // For example, 0.5 s at 60 fps is 30 frames and at 30 fps 15; 0 means the work fires in the
    // frame that scheduled it.
    int expectedFrames;  // frames after the scheduling frame
};

class DeferredTiming : public testing_support::EngineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(DeferredTiming, ResumesAtTheExactFrameTheWaitEnds) {
    const WaitCase& c = GetParam();
    auto* s = GameObject::Create("s")->AddComponent<Scheduler>();
    s->kind = c.kind;
    // A negative wait becomes exactly one frame, so -1 at 60 fps gives 1/60 s and the work is
    // expected one frame later.
    s->wait = c.wait < 0 ? 1.0f / float(c.fps) : c.wait;
    s->nextFrame = c.nextFrame;
    // The five extra frames give a late or repeated firing the chance to show up in the count
    // checked next.
    Frames(c.expectedFrames + 5, 1.0f / float(c.fps));
    ASSERT_EQ(s->fired, 1);
    EXPECT_EQ(s->firedAt - s->scheduledAt, uint64_t(c.expectedFrames));
}

// The fields are name, kind, wait, nextFrame, fps and expected frames. With a zero wait, a delayed
// call or timer still fires in the scheduling frame, while a routine resumes one frame later.
INSTANTIATE_TEST_SUITE_P(
    Waits, DeferredTiming,
    ::testing::Values(WaitCase{"invoke_0", Kind::Invoke, 0.0f, false, 60, 0},
                      WaitCase{"invoke_frame_60", Kind::Invoke, -1, false, 60, 1},
                      WaitCase{"invoke_half_60", Kind::Invoke, 0.5f, false, 60, 30},
                      WaitCase{"invoke_half_30", Kind::Invoke, 0.5f, false, 30, 15},
                      WaitCase{"timer_0", Kind::Timer, 0.0f, false, 60, 0},
                      WaitCase{"timer_frame_30", Kind::Timer, -1, false, 30, 1},
                      WaitCase{"timer_half_60", Kind::Timer, 0.5f, false, 60, 30},
                      WaitCase{"timer_half_30", Kind::Timer, 0.5f, false, 30, 15},
                      // A routine's wait always lasts into a later frame, even for zero seconds.
                      WaitCase{"routine_0", Kind::Routine, 0.0f, false, 60, 1},
                      WaitCase{"routine_next_frame", Kind::Routine, 0.0f, true, 60, 1},
                      WaitCase{"routine_frame_60", Kind::Routine, -1, false, 60, 1},
                      WaitCase{"routine_half_60", Kind::Routine, 0.5f, false, 60, 30},
                      WaitCase{"routine_half_30", Kind::Routine, 0.5f, false, 30, 15}),
    [](const auto& info) { return std::string(info.param.name); });

class DeferredWorkTest : public testing_support::EngineTest {};

TEST_F(DeferredWorkTest, WorkOfADestroyedObjectNeverRuns) {
    // The three kinds go through different scheduling calls, so the rule is checked for each of
    // them.
    for (Kind kind : {Kind::Invoke, Kind::Routine, Kind::Timer}) {
        GameObject* go = GameObject::Create("s");
        // Follows the object without keeping it alive, so it can report afterwards that the object
        // is gone.
        Ref<GameObject> ref(go);
        auto* s = go->AddComponent<Scheduler>();
        s->kind = kind;
        s->wait = 0.1f;
        engine.Step(1.0f / 60);  // schedules
        Destroy(go);
        // Twenty frames last about a third of a second, well past the 0.1 s wait.
        Frames(20);  // firing now would touch freed memory, which ASan reports
        EXPECT_FALSE(ref) << int(kind);
    }
}

TEST_F(DeferredWorkTest, DestroyRequestedEarlierInTheFrameStopsDueWork) {
    auto* s = GameObject::Create("s")->AddComponent<Scheduler>();
    s->kind = Kind::Invoke;
    s->wait = 0.0f;
    Destroy(&s->GetGameObject());  // before its first Update: it still schedules, then must not fire
    // The object still exists at this point, since the requested destruction is carried out during
    // the step below.
    Ref<Scheduler> ref(s);
    engine.Step(1.0f / 60);
    EXPECT_FALSE(ref);
}

class Repeater : public Component {
public:
    std::vector<uint64_t> frames;
    void Tick() { frames.push_back(Time::FrameCount()); }
    // Does nothing; it gives the cancelling test a second method that must stay scheduled when
    // Tick is cancelled.
    void Other() {}
};

TEST_F(DeferredWorkTest, RepeatingCallsAndCancellingByName) {
    auto* r = GameObject::Create("r")->AddComponent<Repeater>();
    r->InvokeRepeating(&Repeater::Tick, 0.5f, 0.25f);
    r->Invoke(&Repeater::Other, 10.0f);
    EXPECT_TRUE(r->IsInvoking(&Repeater::Tick));
    Frames(60);  // 1 s: calls at 0.5, 0.75, 1.0
    EXPECT_EQ(r->frames, (std::vector<uint64_t>{30, 45, 60}));
    r->CancelInvoke(&Repeater::Tick);
    EXPECT_FALSE(r->IsInvoking(&Repeater::Tick));
    EXPECT_TRUE(r->IsInvoking(&Repeater::Other));
    // Without the cancel, Tick would have come twice more in these 30 frames, at frames 75 and 90.
    Frames(30);
    EXPECT_EQ(r->frames.size(), 3u);
    // Without an argument it cancels whatever the component still has waiting, here the call to
    // Other that was due at 10 s.
    r->CancelInvoke();
    EXPECT_FALSE(r->IsInvoking());
}

TEST_F(DeferredWorkTest, RepeatRateOfZeroIsRefusedWithALogLine) {
    auto* r = GameObject::Create("r")->AddComponent<Repeater>();
    r->InvokeRepeating(&Repeater::Tick, 0.0f, 0.0f);
    Frames(10);
    // Only the repeating is refused: the first call still comes, and nothing follows it in the
    // other frames.
    EXPECT_EQ(r->frames.size(), 1u);
    EXPECT_TRUE(Debug::Contains("repeat rate"));
}

// Calls of several methods scheduled, cancelled and chained around each other: each fires at
// the frame its delay ends, also when an earlier one was cancelled or a later-scheduled one is due
// sooner, and calls due together fire by due time, then in the order they were scheduled. Frames
// of a quarter second keep the times exact.
class Caller : public Component {
public:
    std::vector<std::string> fired;  // key and frame, in firing order
    // Frames are recorded relative to this one, because the engine's frame count keeps growing
    // from one case to the next.
    uint64_t firstFrame = 0;
    std::function<void(char)> onFire;
    void A() { Note('a'); }
    void B() { Note('b'); }
    void C() { Note('c'); }

private:
    void Note(char key) {
        fired.push_back(key + std::to_string(Time::FrameCount() - firstFrame));
        // The call is recorded before the callback runs, so whatever the callback schedules or
        // cancels comes after it in the log.
        if (onFire) onFire(key);
    }
};

enum class CallOp { Once, Repeat, Cancel };
struct CallAction {
    // One character holds the frame number, so frame actions can only be placed at frames 0 to 9.
    char when;  // a frame number ('0' + n) or, with `onFire`, the call that triggers it
    bool onFire;
    CallOp op;
    char key;
    float delay = 0.0f;
    float rate = 0.0f;
};
struct CallCase {
    const char* label;
    std::vector<CallAction> actions;
    int frames;
    std::vector<std::string> fired;
};

TEST_F(DeferredWorkTest, DelayedCallsFireAtTheirFrameWhateverIsScheduledAroundThem) {
    // A frame is 0.25 s, so a delay of 1.5 set at frame 0 gives b6. A zero delay set from inside a
    // call waits for the next frame, which is why a2 is followed by b3. In the last case b and c
    // are both due at 1.0 s, and b4 comes first because b was scheduled first.
    const std::vector<CallCase> cases = {
        {"the earliest one cancelled",
         {{'0', false, CallOp::Once, 'a', 0.5f},
          {'0', false, CallOp::Once, 'b', 1.5f},
          {'1', false, CallOp::Cancel, 'a'}},
         8,
         {"b6"}},
        {"scheduled from a call while nothing else waits",
         {{'0', false, CallOp::Once, 'a', 0.5f}, {'a', true, CallOp::Once, 'b', 0.0f}},
         6,
         {"a2", "b3"}},
        {"repeating beside a single call",
         {{'0', false, CallOp::Repeat, 'a', 1.0f, 0.5f}, {'0', false, CallOp::Once, 'b', 1.25f}},
         8,
         {"a4", "b5", "a6", "a8"}},
        {"scheduled later but due sooner",
         {{'0', false, CallOp::Once, 'a', 2.0f}, {'2', false, CallOp::Once, 'b', 0.25f}},
         9,
         {"b3", "a8"}},
        {"a repeating call cancelled by another call",
         {{'0', false, CallOp::Repeat, 'a', 0.25f, 0.5f},
          {'0', false, CallOp::Once, 'b', 1.0f},
          {'b', true, CallOp::Cancel, 'a'},
          {'b', true, CallOp::Once, 'c', 0.75f}},
         9,
         {"a1", "a3", "b4", "c7"}},
        {"due together after others ended",
         {{'0', false, CallOp::Once, 'a', 0.25f},
          {'0', false, CallOp::Repeat, 'b', 0.5f, 0.5f},
          {'0', false, CallOp::Once, 'c', 1.0f},
          {'2', false, CallOp::Once, 'a', 1.0f}},
         8,
         {"a1", "b2", "b4", "c4", "b6", "a6", "b8"}},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject* go = GameObject::Create("caller");
        auto* caller = go->AddComponent<Caller>();
        caller->firstFrame = Time::FrameCount();
        auto apply = [caller](const CallAction& a) {
            void (Caller::*method)() = a.key == 'a' ? &Caller::A : a.key == 'b' ? &Caller::B : &Caller::C;
            switch (a.op) {
                case CallOp::Once:
                    caller->Invoke(method, a.delay);
                    break;
                case CallOp::Repeat:
                    caller->InvokeRepeating(method, a.delay, a.rate);
                    break;
                case CallOp::Cancel:
                    caller->CancelInvoke(method);
                    break;
            }
        };
        // The closure copies apply and refers to the case itself. Both remain valid until the
        // caller is torn down at the end of this iteration.
        caller->onFire = [&c, apply](char key) {
            for (const CallAction& a : c.actions)
                if (a.onFire && a.when == key) apply(a);
        };
        // Actions for frame f are applied after f frames have run, so their delays count from
        // there: 0.25 s set at frame 2 fires at frame 3. The last pass runs no further frame.
        for (int f = 0; f <= c.frames; ++f) {
            for (const CallAction& a : c.actions)
                if (!a.onFire && a.when == char('0' + f)) apply(a);
            if (f < c.frames) Frames(1, 0.25f);
        }
        EXPECT_EQ(caller->fired, c.fired);
        Destroy(go);
        // Lets the teardown happen now, so a call that is still repeating cannot run into the next
        // case.
        Frames(1, 0.25f);
    }
}

class Nester : public Component {
public:
    std::vector<std::string> log;
    bool stopSelf = false;

    Routine Inner(int id) {
        log.push_back("inner" + std::to_string(id) + "@" + std::to_string(Time::FrameCount()));
        co_await NextFrame{};
        log.push_back("inner" + std::to_string(id) + " done@" + std::to_string(Time::FrameCount()));
    }
    Routine Outer() {
        log.push_back("outer@" + std::to_string(Time::FrameCount()));
        // Awaiting another routine runs its first step at once and resumes here when it ends. The
        // second one therefore starts in the same frame in which the first finishes.
        co_await Inner(1);
        co_await Inner(2);
        co_await EndOfFrame{};
        log.push_back("eof@" + std::to_string(Time::FrameCount()));
        if (stopSelf) {
            // Stopping does not unwind the running step: the line after it still executes, and the
            // routine ends at its next wait.
            StopAllCoroutines();
            log.push_back("after stop");
        }
        co_await NextFrame{};
        log.push_back("end@" + std::to_string(Time::FrameCount()));
    }
};

TEST_F(DeferredWorkTest, NestedRoutinesRunInsideTheirParent) {
    auto* n = GameObject::Create("n")->AddComponent<Nester>();
    engine.Step(1.0f / 60);  // frame 1
    // Started between frames, the routine runs its first step immediately, so outer and inner1 are
    // logged with the current count of 1.
    n->StartCoroutine(n->Outer());
    Frames(6);
    EXPECT_EQ(n->log, (std::vector<std::string>{"outer@1", "inner1@1", "inner1 done@2", "inner2@2",
                                                "inner2 done@3", "eof@3", "end@4"}));
}

// Waits for the end of a frame armed in every place a step can run: a first step inside Update or
// outside any frame, a step of the routine phase, one of the end-of-frame phase itself (which
// waits into the next frame), and a routine started from an end-of-frame step.
class FrameEnder : public Component {
public:
    std::vector<std::string> log;
    bool started = false;

    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::FrameCount())); }
    // The name is taken by value because the routine outlives the call; a reference to the
    // caller's temporary would dangle once the routine has suspended.
    Routine Once(std::string name) {
        co_await EndOfFrame{};
        Note(name);
    }
    Routine Twice() {
        co_await EndOfFrame{};
        Note("twice1");
        co_await EndOfFrame{};
        Note("twice2");
    }
    Routine AfterNextFrame() {
        co_await NextFrame{};
        co_await EndOfFrame{};
        Note("next");
    }
    Routine AfterSeconds() {
        // At 0.05 s a frame this takes two frames, so a start in frame 1 leads to seconds@3.
        co_await Seconds{0.1};
        co_await EndOfFrame{};
        Note("seconds");
    }
    Routine Starter() {
        co_await EndOfFrame{};
        Note("starter");
        // The new routine arms its wait while the end-of-frame phase is already running, so it
        // resumes at the end of the following frame.
        StartCoroutine(Once("started"));
    }

protected:
    void Update() override {
        if (started) return;
        started = true;
        StartCoroutine(Once("once"));
        StartCoroutine(Twice());
        StartCoroutine(AfterNextFrame());
        StartCoroutine(AfterSeconds());
        StartCoroutine(Starter());
    }
    // Marks the end of the late updates in the log, so the order shows that the waits resume after
    // them.
    void LateUpdate() override { Note("late"); }
};

TEST_F(DeferredWorkTest, EndOfFrameWaitsArmedAnywhereResumeAfterTheRightFramesLateUpdates) {
    auto* f = GameObject::Create("f")->AddComponent<FrameEnder>();
    f->StartCoroutine(f->Once("outside"));
    Frames(5, 0.05f);
    // Routines resuming in one frame follow the order in which they were started, not the order in
    // which they armed their waits. In frame 2, started had been waiting since the end of frame 1
    // and next had only just armed, yet next comes first.
    EXPECT_EQ(f->log, (std::vector<std::string>{"late@1", "outside@1", "once@1", "twice1@1", "starter@1",
                                                "late@2", "twice2@2", "next@2", "started@2", "late@3",
                                                "seconds@3", "late@4", "late@5"}));
    EXPECT_EQ(engine.GetRoutines().Count(), 0u);
}

TEST_F(DeferredWorkTest, StoppingARoutineFromInsideItselfEndsItAtItsNextWait) {
    auto* n = GameObject::Create("n")->AddComponent<Nester>();
    n->stopSelf = true;
    n->StartCoroutine(n->Outer());
    Frames(6);
    // Stops the test before back() is called on an empty log.
    ASSERT_GE(n->log.size(), 2u);
    EXPECT_EQ(n->log.back(), "after stop");
    EXPECT_EQ(engine.GetRoutines().Count(), 0u);
}

TEST_F(DeferredWorkTest, DeactivatingStopsRoutinesButNotDelayedCalls) {
    GameObject* go = GameObject::Create("n");
    auto* n = go->AddComponent<Nester>();
    auto* r = go->AddComponent<Repeater>();
    n->StartCoroutine(n->Outer());
    r->Invoke(&Repeater::Tick, 0.1f);
    go->SetActive(false);
    Frames(10);
    // The first steps ran inside StartCoroutine, before the object was deactivated, and nothing
    // after the first wait was logged.
    EXPECT_EQ(n->log, (std::vector<std::string>{"outer@0", "inner1@0"}));
    // The delayed call was due after 0.1 s, within the ten frames, and fired although the object
    // was inactive.
    EXPECT_EQ(r->frames.size(), 1u);
    EXPECT_EQ(n->StartCoroutine(n->Outer()), 0u);  // refused while inactive
    EXPECT_TRUE(Debug::Contains("inactive"));
}

// Counts into a number outside itself, so work that outlives it is seen without touching it.
class Tally : public Component {
public:
    // Has to be set before Tick can run, and the number must live until the component has been
    // torn down.
    int* count = nullptr;
    void Tick() { ++*count; }
    Routine Later() {
        co_await Seconds{0.1f};
        Tick();
    }
};

// Through the component, or handed to the engine's lists directly (as a system of the engine may).
enum class OwnWork { Invoke, Repeating, Routine, ScheduledDirectly, StartedDirectly };

// Teardown passes over the lists of delayed calls and routines for components that never made
// any: a component that did must still lose its work, and the quiet ones around it take nothing.
TEST_F(DeferredWorkTest, DestroyingAComponentEndsItsOwnWorkOnly) {
    struct Case {
        OwnWork work;
        bool destroyScheduler;
        int expected;  // ticks after a second
    };
    // The repeating row expects ten ticks, at 0.1, 0.2 and so on up to 1.0 s, within the 60 frames
    // run below.
    const Case cases[] = {{OwnWork::Invoke, false, 1},           {OwnWork::Repeating, false, 10},
                          {OwnWork::Routine, false, 1},          {OwnWork::ScheduledDirectly, false, 1},
                          {OwnWork::StartedDirectly, false, 1},  {OwnWork::Invoke, true, 0},
                          {OwnWork::Repeating, true, 0},         {OwnWork::Routine, true, 0},
                          {OwnWork::ScheduledDirectly, true, 0}, {OwnWork::StartedDirectly, true, 0}};
    for (const Case& c : cases) {
        int ticks = 0, quietTicks = 0;
        GameObject* go = GameObject::Create("w");
        // One quiet component shares the object with the scheduler and another sits on its own
        // object, so both ways of going away beside live work are covered.
        auto* quiet = go->AddComponent<Tally>();
        auto* scheduler = go->AddComponent<Tally>();
        GameObject* other = GameObject::Create("quiet");
        other->AddComponent<Tally>()->count = &quietTicks;
        quiet->count = &quietTicks;
        scheduler->count = &ticks;
        switch (c.work) {
            case OwnWork::Invoke:
                scheduler->Invoke(&Tally::Tick, 0.1f);
                break;
            case OwnWork::Repeating:
                scheduler->InvokeRepeating(&Tally::Tick, 0.1f, 0.1f);
                break;
            case OwnWork::Routine:
                scheduler->StartCoroutine(scheduler->Later());
                break;
            case OwnWork::ScheduledDirectly:
                // Passes the key and a plain function in place of the component's own Invoke. The
                // cast holds because the target is the Tally given as first argument. With -1 as
                // the last argument the call ticks once, as the table expects.
                engine.GetDelayedCalls().Schedule(
                    *scheduler, InvokeKey::Of(&Tally::Tick),
                    [](Component* target, const InvokeKey&) { static_cast<Tally*>(target)->Tick(); }, 0.1f,
                    -1.0f);
                break;
            case OwnWork::StartedDirectly:
                engine.GetRoutines().Start(*scheduler, scheduler->Later());
                break;
        }
        Destroy(quiet);
        Destroy(other);
        if (c.destroyScheduler) Destroy(scheduler);
        Frames(2);  // torn down at the end of the first, its entries cleared out in the second
        // Its work leaves the lists with it, long before it would fall due.
        EXPECT_EQ(engine.GetDelayedCalls().Count() + engine.GetRoutines().Count() == 0, c.destroyScheduler)
            << int(c.work);
        // Together with the two frames above this makes 60, one full second.
        Frames(58);
        EXPECT_EQ(ticks, c.expected) << int(c.work) << " " << c.destroyScheduler;
        EXPECT_EQ(quietTicks, 0);
        // The counters are locals of this iteration, so repeating work must be gone before they go
        // out of scope.
        Destroy(go);
        Frames(1);
    }
}

TEST_F(DeferredWorkTest, TimersCanBeCancelledAndDieWithTheirOwner) {
    int a = 0, b = 0;
    GameObject* owner = GameObject::Create("owner");
    TimerId ta = Timers::Once(0.1f, [&] { ++a; });
    // The owner is passed as the last argument; destroying it below must keep b at 0, while the
    // timer without an owner still fires.
    Timers::Once(
        0.1f, [&] { ++b; }, owner);
    TimerId tc = Timers::Once(0.1f, [&] { a += 100; });
    EXPECT_TRUE(Timers::Cancel(tc));
    // A second cancel finds nothing left to cancel and reports that.
    EXPECT_FALSE(Timers::Cancel(tc));
    Destroy(owner);
    Frames(10);
    // A value of 101 would mean that the cancelled timer had fired as well.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(Timers::IsPending(ta));
}

}  // namespace
