/*
 * Checks the engine's delayed calls against a plain list kept beside them. Each round schedules or
 * cancels random calls on four probe components and mirrors the actions in the list, then compares
 * what is waiting, steps one frame and compares what ran. The probes append to one shared log and
 * the list's prediction goes into a second; both grow over the whole run, so they must agree in
 * order as well as content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class DelayProbe : public Component {
public:
    int id = 0;
    std::vector<std::string>* log = nullptr;
    void A() { Note('a'); }
    void B() { Note('b'); }
    void C() { Note('c'); }

private:
    void Note(char key) {
        // Probe 2 running B in frame 17 logs "2b@17". The log pointer must be set before a
        // scheduled call can run.
        log->push_back(std::to_string(id) + key + "@" + std::to_string(Time::FrameCount()));
    }
};

using ProbeMethod = void (DelayProbe::*)();

// What the delayed calls must do, in quarter-second frames: every pending call due by now runs,
// by due time, then in the order it was scheduled; a repeating one comes back `rate` later.
struct PendingCall {
    int due;
    int order;
    int probe;
    int key;
    int rate;  // 0: once
};

class DelayedCallsRandomTest : public testing_support::EngineTest {};

// Many calls of a few components, scheduled, repeated and cancelled by name at random between
// frames, so they are due together, end in any order and leave holes anywhere among those waiting.
TEST_F(DelayedCallsRandomTest, CallsRunWhenAndInTheOrderAPlainListSays) {
    const ProbeMethod methods[] = {&DelayProbe::A, &DelayProbe::B, &DelayProbe::C};
    std::vector<std::string> log, expected;
    std::vector<DelayProbe*> probes;
    for (int i = 0; i < 4; ++i) {
        auto* probe = GameObject::Create("probe")->AddComponent<DelayProbe>();
        probe->id = i;
        probe->log = &log;
        probes.push_back(probe);
    }
    Frames(1, 0.25f);
    std::mt19937 random(4242u);
    // The raw generator output is fixed by the standard while the distributions are not, so taking
    // a remainder gives the same sequence with any standard library.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<PendingCall> pending;
    int order = 0;
    for (int now = 0; now < 400; ++now) {
        for (int n = pick(4); n > 0; --n) {
            const int probe = pick(4), key = pick(3);
            DelayProbe& p = *probes[static_cast<size_t>(probe)];
            const ProbeMethod method = methods[key];
            const int what = pick(10);
            if (what < 5) {
                // Delays of 0 and 1 both run in the coming frame, but 0 sorts first: at now 10 the
                // due times are 10 and 11, and both run at time 11.
                const int delay = pick(9);
                p.Invoke(method, 0.25f * static_cast<float>(delay));
                pending.push_back({now + delay, order++, probe, key, 0});
            } else if (what < 7) {
                const int delay = pick(7), rate = 1 + pick(4);
                p.InvokeRepeating(method, 0.25f * static_cast<float>(delay),
                                  0.25f * static_cast<float>(rate));
                pending.push_back({now + delay, order++, probe, key, rate});
            } else if (what < 9) {
                p.CancelInvoke(method);
                std::erase_if(pending,
                              [&](const PendingCall& c) { return c.probe == probe && c.key == key; });
            } else {
                p.CancelInvoke();
                std::erase_if(pending, [&](const PendingCall& c) { return c.probe == probe; });
            }
        }
        for (int probe = 0; probe < 4; ++probe)
            for (int key = 0; key < 3; ++key) {
                const bool waits = std::any_of(pending.begin(), pending.end(), [&](const PendingCall& c) {
                    return c.probe == probe && c.key == key;
                });
                ASSERT_EQ(probes[static_cast<size_t>(probe)]->IsInvoking(methods[key]), waits)
                    << "probe " << probe << ", key " << key << ", at " << now;
            }

        Frames(1, 0.25f);
        const int time = now + 1;
        std::vector<PendingCall> due;
        for (const PendingCall& c : pending)
            if (c.due <= time) due.push_back(c);
        // Order numbers are unique, so no two entries tie and an unstable sort is enough.
        std::sort(due.begin(), due.end(), [](const PendingCall& x, const PendingCall& y) {
            return x.due != y.due ? x.due < y.due : x.order < y.order;
        });
        for (const PendingCall& c : due)
            expected.push_back(std::to_string(c.probe) + char('a' + c.key) + "@" +
                               std::to_string(Time::FrameCount()));
        std::erase_if(pending, [&](const PendingCall& c) { return c.due <= time && c.rate == 0; });
        // Steps on from the due time, not from the frame: delay 0 with rate 3 at now 10 runs at
        // 11, 13 and 16. The order number stays, so a repeating call keeps its place among those
        // due together.
        for (PendingCall& c : pending)
            if (c.due <= time) c.due += c.rate;
        ASSERT_EQ(log, expected) << "at " << now;
    }
    // Two nearly empty logs would agree as well, so a minimum of calls must really have run.
    EXPECT_GT(log.size(), 200u);
}

}  // namespace
