#pragma once
// Runs the routines started by components. Owns their coroutine frames; a routine whose
// component is gone, deactivated or stopped is destroyed without resuming.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/deferred/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    void StopAllOf(const Object& owner);
    bool IsRunning(RoutineId id) const;
    // Resumes routines whose wait (seconds, next frame, until) has ended.
    void Run(double now, double realNow, uint64_t frame);
    // Resumes routines waiting for the end of the frame.
    void RunEndOfFrame(uint64_t frame);
    size_t Count() const;
    void Clear();

private:
    struct Entry {
        RoutineId id = 0;
        Handle owner;
        std::coroutine_handle<Routine::promise_type> root;
        std::unique_ptr<RoutineState> state;
        bool stopRequested = false;
    };
    bool IsExecuting(RoutineId id) const;
    void RequestStop(Entry& e);
    void AfterStep(size_t index);
    void Resume(Entry& e);
    void Finish(Entry& e);
    void Compact();

    std::vector<Entry> m_Entries;
    std::vector<std::unique_ptr<RoutineState>> m_FreeStates;
    RoutineId m_NextId = 1;
    int m_Depth = 0;
    std::vector<RoutineId> m_Executing;  // a frame cannot be destroyed while it runs
    size_t m_Finished = 0;               // entries ended and not yet compacted away
    // Only a step arms a wait, and every step ends in AfterStep: set there when one waits for the
    // end of a frame, so a frame with none passes over the end-of-frame phase at once.
    bool m_MayWaitEndOfFrame = false;
};

}  // namespace engine
