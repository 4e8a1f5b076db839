/*
 * Fires callbacks once when game time reaches their due time, and forwards the static calls to the
 * Engine's queue. Run collects the due entries, sorts them, fires them and then erases whatever is
 * marked done. Cancel only marks an entry, so the indices Run holds stay valid while callbacks add
 * or cancel timers.
 */
#include "engine/deferred/Timers.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

TimerId TimerQueue::Once(float delay, std::function<void()> callback, const Object* owner) {
    if (delay < 0.0f) delay = 0.0f;
    const TimerId id = m_NextId++;
    // hasOwner tells a timer without an owner from one whose owner is gone. A zero-delay timer
    // added by a callback in frame 20 waits for frame 21.
    m_Entries.push_back(Entry{id, owner ? owner->GetHandle() : Handle{}, owner != nullptr,
                              Time::GetTimeAsDouble() + delay, Time::FrameCount() + (m_Running ? 1 : 0),
                              std::move(callback), false});
    return id;
}

bool TimerQueue::Cancel(TimerId id) {
    for (auto& e : m_Entries)
        if (e.id == id && !e.done) {
            e.done = true;
            return true;
        }
    return false;
}

bool TimerQueue::IsPending(TimerId id) const {
    for (const auto& e : m_Entries)
        if (e.id == id) return !e.done;
    return false;
}

void TimerQueue::Run(double now, uint64_t frame) {
    m_Running = true;
    m_Due.clear();
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        const Entry& e = m_Entries[i];
        if (!e.done && e.earliestFrame <= frame && e.due <= now + 1e-9) m_Due.push_back(i);
    }
    // (due, id) is a total order: deterministic without a stable sort's buffer.
    std::sort(m_Due.begin(), m_Due.end(), [&](size_t a, size_t b) {
        const Entry& x = m_Entries[a];
        const Entry& y = m_Entries[b];
        return x.due != y.due ? x.due < y.due : x.id < y.id;
    });
    for (size_t i : m_Due) {
        // An earlier callback of this pass may have cancelled it.
        if (m_Entries[i].done) continue;
        // Marked before the call, so inside its own callback a timer is no longer pending and
        // Cancel returns false for it.
        m_Entries[i].done = true;
        if (m_Entries[i].hasOwner) {
            Object* owner = ObjectTable::Resolve(m_Entries[i].owner);
            if (!owner || owner->IsDestroyRequested()) continue;
        }
        // Move out: the callback may add timers and grow the vector.
        std::function<void()> callback = std::move(m_Entries[i].callback);
        if (callback) callback();
    }
    std::erase_if(m_Entries, [](const Entry& e) { return e.done; });
    m_Running = false;
}

TimerId Timers::Once(float delay, std::function<void()> callback, const Object* owner) {
    return Engine::Get().GetTimers().Once(delay, std::move(callback), owner);
}

bool Timers::Cancel(TimerId id) {
    return Engine::Get().GetTimers().Cancel(id);
}

bool Timers::IsPending(TimerId id) {
    return Engine::Get().GetTimers().IsPending(id);
}

}  // namespace engine
