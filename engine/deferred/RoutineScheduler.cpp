/*
 * Starts, resumes and destroys coroutines, and turns an exception that escapes one into a logged
 * end of the whole routine. Start runs the first step at once; later Run and RunEndOfFrame resume
 * the entries whose wait is over. After a step, AfterStep destroys a routine that finished or was
 * asked to stop, and Compact removes the emptied entries. A step may start or stop other routines,
 * so entries are found again by index afterwards, and Compact waits until no step is on the stack.
 */
#include "engine/deferred/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// The language calls this inside a handler, so the bare throw brings the exception back to be
// sorted by type. Setting done makes the final awaiter return to the resumer instead of a waiting
// parent, so a failing child ends its parents too.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Debug::LogError("Routine failed");
    }
    if (state) state->done = true;
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

// Returns 0 when nothing was started; real ids count from 1. A routine that ended in its first
// step still gets an id, for which IsRunning gives false. A refused routine is destroyed with the
// parameter, without being resumed.
RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.IsValid()) return 0;
    if (!owner.GetGameObject().IsActiveInHierarchy() || owner.IsDestroyRequested()) {
        Debug::LogError("Coroutine '" + owner.GetGameObject().GetName() +
                        "' couldn't be started because the game object is inactive");
        return 0;
    }
    owner.m_DeferredWork = true;
    std::unique_ptr<RoutineState> state;
    // A recycled state is reset because it may still hold done = true from its last routine.
    if (!m_FreeStates.empty()) {
        state = std::move(m_FreeStates.back());
        m_FreeStates.pop_back();
        *state = RoutineState{};
    } else {
        state = std::make_unique<RoutineState>();
    }
    auto root = routine.Release();
    root.promise().state = state.get();
    state->current = root;
    const RoutineId id = m_NextId++;
    m_Entries.push_back(Entry{id, owner.GetHandle(), root, std::move(state)});
    // Its first step runs now. Index, not reference: the step may start more routines.
    const size_t index = m_Entries.size() - 1;
    ++m_Depth;
    m_Executing.push_back(id);
    m_Entries[index].state->current.resume();
    m_Executing.pop_back();
    --m_Depth;
    AfterStep(index);
    if (m_Depth == 0) Compact();
    return id;
}

// Searches the whole stack: a routine that started another is still in mid-step beneath it.
bool RoutineScheduler::IsExecuting(RoutineId id) const {
    return std::find(m_Executing.begin(), m_Executing.end(), id) != m_Executing.end();
}

void RoutineScheduler::RequestStop(Entry& e) {
    if (!e.root) return;
    if (IsExecuting(e.id)) {
        e.stopRequested = true;  // destroyed once it suspends
    } else {
        Finish(e);
    }
}

void RoutineScheduler::AfterStep(size_t index) {
    Entry& e = m_Entries[index];
    if (!e.root) return;
    if (e.stopRequested || (e.state && e.state->done))
        Finish(e);
    else if (e.state && e.state->wait == RoutineWait::EndOfFrame)
        m_MayWaitEndOfFrame = true;
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.root) {
        e.root.destroy();
        ++m_Finished;
    }
    // An empty root marks the entry as ended, so a second Finish does nothing.
    e.root = {};
    if (e.state) {
        e.state->until = nullptr;
        m_FreeStates.push_back(std::move(e.state));
    }
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : m_Entries)
        if (e.id == id) RequestStop(e);
    if (m_Depth == 0) Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    StopAllOf(owner);
}

void RoutineScheduler::StopAllOf(const Object& owner) {
    if (m_Entries.empty()) return;  // every object's teardown asks
    const Handle h = owner.GetHandle();
    for (auto& e : m_Entries)
        if (e.owner == h) RequestStop(e);
    if (m_Depth == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (const auto& e : m_Entries)
        if (e.id == id) return static_cast<bool>(e.root);
    return false;
}

void RoutineScheduler::Resume(Entry& e) {
    ++m_Depth;
    m_Executing.push_back(e.id);
    // A step that ends without arming a new wait must leave None, or AfterStep would read the old
    // one.
    e.state->wait = RoutineWait::None;
    e.state->current.resume();  // `e` may dangle from here on
    m_Executing.pop_back();
    --m_Depth;
}

void RoutineScheduler::Run(double now, double realNow, uint64_t frame) {
    // Routines started during the pass land past n; Start has already run their first step.
    const size_t n = m_Entries.size();
    for (size_t i = 0; i < n; ++i) {
        if (!m_Entries[i].root) continue;
        auto* owner = static_cast<Component*>(ObjectTable::Resolve(m_Entries[i].owner));
        if (!owner || owner->IsDestroyRequested()) {
            RequestStop(m_Entries[i]);
            continue;
        }
        RoutineState& s = *m_Entries[i].state;
        // Seconds{0} armed in frame 10 is due at once but has earliestFrame 11, so it resumes in
        // 11.
        if (frame < s.earliestFrame) continue;
        bool ready = false;
        switch (s.wait) {
            case RoutineWait::Seconds:
                ready = now + 1e-9 >= s.due;
                break;
            case RoutineWait::SecondsRealtime:
                ready = realNow + 1e-9 >= s.due;
                break;
            case RoutineWait::NextFrame:
                ready = true;
                break;
            case RoutineWait::Until:
                ready = s.until && s.until();
                break;
            default:
                break;
        }
        if (!ready) continue;
        // Cleared before the step, not after it, because the step may store a new predicate here.
        if (s.wait == RoutineWait::Until) s.until = nullptr;
        Resume(m_Entries[i]);
        AfterStep(i);
    }
    if (m_Depth == 0) Compact();
}

void RoutineScheduler::RunEndOfFrame(uint64_t frame) {
    if (!m_MayWaitEndOfFrame) return;
    m_MayWaitEndOfFrame = false;  // set again below by what still waits
    const size_t n = m_Entries.size();
    for (size_t i = 0; i < n; ++i) {
        if (!m_Entries[i].root) continue;
        RoutineState& s = *m_Entries[i].state;
        if (s.wait != RoutineWait::EndOfFrame) continue;
        // A wait armed inside this phase in frame 10 has earliestFrame 11, so the flag must stay
        // set for the next frame.
        if (frame < s.earliestFrame) {
            m_MayWaitEndOfFrame = true;
            continue;
        }
        auto* owner = static_cast<Component*>(ObjectTable::Resolve(m_Entries[i].owner));
        if (!owner || owner->IsDestroyRequested()) {
            RequestStop(m_Entries[i]);
            continue;
        }
        Resume(m_Entries[i]);
        AfterStep(i);
    }
    if (m_Depth == 0) Compact();
}

void RoutineScheduler::Compact() {
    if (m_Finished == 0) return;
    std::erase_if(m_Entries, [](const Entry& e) { return !e.root; });
    m_Finished = 0;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (const auto& e : m_Entries) n += e.root ? 1 : 0;
    return n;
}

void RoutineScheduler::Clear() {
    for (auto& e : m_Entries) Finish(e);
    m_Entries.clear();
    m_Finished = 0;
    m_MayWaitEndOfFrame = false;
}

}  // namespace engine
