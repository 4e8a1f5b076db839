#include <gtest/gtest.h>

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
    Kind kind = Kind::Invoke;
    float wait = 0.0f;
    bool nextFrame = false;
    uint64_t scheduledAt = 0;
    uint64_t firedAt = 0;
    int fired = 0;

    void Fire() {
        ++fired;
        firedAt = Time::FrameCount();
    }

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
    int expectedFrames;  // frames after the scheduling frame
};

class DeferredTiming : public testing_support::EngineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(DeferredTiming, ResumesAtTheExactFrameTheWaitEnds) {
    const WaitCase& c = GetParam();
    auto* s = GameObject::Create("s")->AddComponent<Scheduler>();
    s->kind = c.kind;
    s->wait = c.wait < 0 ? 1.0f / float(c.fps) : c.wait;
    s->nextFrame = c.nextFrame;
    Frames(c.expectedFrames + 5, 1.0f / float(c.fps));
    ASSERT_EQ(s->fired, 1);
    EXPECT_EQ(s->firedAt - s->scheduledAt, uint64_t(c.expectedFrames));
}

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
    for (Kind kind : {Kind::Invoke, Kind::Routine, Kind::Timer}) {
        GameObject* go = GameObject::Create("s");
        Ref<GameObject> ref(go);
        auto* s = go->AddComponent<Scheduler>();
        s->kind = kind;
        s->wait = 0.1f;
        engine.Step(1.0f / 60);  // schedules
        Destroy(go);
        Frames(20);  // firing now would touch freed memory, which ASan reports
        EXPECT_FALSE(ref) << int(kind);
    }
}

TEST_F(DeferredWorkTest, DestroyRequestedEarlierInTheFrameStopsDueWork) {
    auto* s = GameObject::Create("s")->AddComponent<Scheduler>();
    s->kind = Kind::Invoke;
    s->wait = 0.0f;
    Destroy(&s->GetGameObject());  // before its first Update: it still schedules, then must not fire
    Ref<Scheduler> ref(s);
    engine.Step(1.0f / 60);
    EXPECT_FALSE(ref);
}

class Repeater : public Component {
public:
    std::vector<uint64_t> frames;
    void Tick() { frames.push_back(Time::FrameCount()); }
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
    Frames(30);
    EXPECT_EQ(r->frames.size(), 3u);
    r->CancelInvoke();
    EXPECT_FALSE(r->IsInvoking());
}

TEST_F(DeferredWorkTest, RepeatRateOfZeroIsRefusedWithALogLine) {
    auto* r = GameObject::Create("r")->AddComponent<Repeater>();
    r->InvokeRepeating(&Repeater::Tick, 0.0f, 0.0f);
    Frames(10);
    EXPECT_EQ(r->frames.size(), 1u);
    EXPECT_TRUE(Debug::Contains("repeat rate"));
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
        co_await Inner(1);
        co_await Inner(2);
        co_await EndOfFrame{};
        log.push_back("eof@" + std::to_string(Time::FrameCount()));
        if (stopSelf) {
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
    n->StartCoroutine(n->Outer());
    Frames(6);
    EXPECT_EQ(n->log, (std::vector<std::string>{"outer@1", "inner1@1", "inner1 done@2", "inner2@2",
                                                "inner2 done@3", "eof@3", "end@4"}));
}

TEST_F(DeferredWorkTest, StoppingARoutineFromInsideItselfEndsItAtItsNextWait) {
    auto* n = GameObject::Create("n")->AddComponent<Nester>();
    n->stopSelf = true;
    n->StartCoroutine(n->Outer());
    Frames(6);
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
    EXPECT_EQ(n->log, (std::vector<std::string>{"outer@0", "inner1@0"}));
    EXPECT_EQ(r->frames.size(), 1u);
    EXPECT_EQ(n->StartCoroutine(n->Outer()), 0u);  // refused while inactive
    EXPECT_TRUE(Debug::Contains("inactive"));
}

TEST_F(DeferredWorkTest, TimersCanBeCancelledAndDieWithTheirOwner) {
    int a = 0, b = 0;
    GameObject* owner = GameObject::Create("owner");
    TimerId ta = Timers::Once(0.1f, [&] { ++a; });
    Timers::Once(
        0.1f, [&] { ++b; }, owner);
    TimerId tc = Timers::Once(0.1f, [&] { a += 100; });
    EXPECT_TRUE(Timers::Cancel(tc));
    EXPECT_FALSE(Timers::Cancel(tc));
    Destroy(owner);
    Frames(10);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(Timers::IsPending(ta));
}

}  // namespace
