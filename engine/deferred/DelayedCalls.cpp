#include "engine/deferred/DelayedCalls.h"

#include <algorithm>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void DelayedCalls::Schedule(Component& target, const InvokeKey& key, InvokeThunk thunk, float delay,
                            float repeatRate) {
    if (repeatRate == 0.0f || (repeatRate < 0.0f && repeatRate != -1.0f)) {
        Debug::LogError("InvokeRepeating: the repeat rate must be positive; calling once");
        repeatRate = -1.0f;
    }
    if (delay < 0.0f) delay = 0.0f;
    // Scheduled before this frame's deferred phase: may run this frame; from inside it: next frame.
    const uint64_t frame = Time::FrameCount() + (m_Running ? 1 : 0);
    const double due = Time::GetTimeAsDouble() + delay;
    m_Entries.push_back(Entry{target.GetHandle(), key, thunk, due, repeatRate, frame, m_NextOrder++, false});
    target.m_DeferredWork = true;
    m_EarliestDue = std::min(m_EarliestDue, due);
}

void DelayedCalls::Cancel(const Component& target, const InvokeKey* key) {
    const Handle h = target.GetHandle();
    for (auto& e : m_Entries)
        if (e.target == h && (!key || e.key == *key)) {
            e.cancelled = true;
            m_HasCancelled = true;
        }
}

// Where an entry sits means nothing ((due, order) decides when it runs), so the last one fills
// each hole and the rest stay where they are. From the back, so the last one is never dropped.
void DelayedCalls::DropCancelled() {
    for (size_t i = m_Entries.size(); i-- > 0;) DropAt(i);
}

void DelayedCalls::DropAt(size_t index) {
    // Past the end only when a call cleared the list.
    if (index >= m_Entries.size() || !m_Entries[index].cancelled) return;
    if (index + 1 != m_Entries.size()) m_Entries[index] = m_Entries.back();
    m_Entries.pop_back();
}

bool DelayedCalls::IsPending(const Component& target, const InvokeKey* key) const {
    const Handle h = target.GetHandle();
    for (const auto& e : m_Entries)
        if (!e.cancelled && e.target == h && (!key || e.key == *key)) return true;
    return false;
}

void DelayedCalls::Run(double now, uint64_t frame) {
    const double horizon = now + 1e-9;
    // The full pass below would find nothing due and erase nothing.
    if (!m_HasCancelled && !(m_EarliestDue <= horizon)) return;
    m_Running = true;
    m_Due.clear();
    // What is not run now bounds the next check; the calls below fold in what they schedule.
    double earliest = kNever;
    const Entry* entries = m_Entries.data();
    const size_t count = m_Entries.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry& e = entries[i];
        if (!e.cancelled && e.earliestFrame <= frame && e.due <= horizon)
            m_Due.push_back(i);
        else
            earliest = std::min(earliest, e.due);
    }
    m_EarliestDue = earliest;
    // (due, order) is a total order, so a plain sort is deterministic and needs no buffer.
    std::sort(m_Due.begin(), m_Due.end(), [&](size_t a, size_t b) {
        const Entry& x = m_Entries[a];
        const Entry& y = m_Entries[b];
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    for (size_t i : m_Due) {
        // Copy: the call may schedule more and grow the vector.
        Entry e = m_Entries[i];
        if (m_Entries[i].cancelled) continue;
        auto* target = static_cast<Component*>(ObjectTable::Resolve(e.target));
        if (!target || target->IsDestroyRequested()) {
            m_Entries[i].cancelled = true;
            continue;
        }
        if (e.repeatRate > 0.0f) {
            m_Entries[i].due += e.repeatRate;
            m_Entries[i].earliestFrame = frame + 1;
            m_EarliestDue = std::min(m_EarliestDue, m_Entries[i].due);
        } else {
            m_Entries[i].cancelled = true;
        }
        e.thunk(target, e.key);
    }
    if (m_HasCancelled) {
        DropCancelled();
    } else {
        // Nothing was cancelled by name, so only calls of this pass can have ended: the highest
        // index first, so an entry moved into a hole is never one still to be dropped.
        std::sort(m_Due.begin(), m_Due.end(), std::greater<>());
        for (size_t i : m_Due) DropAt(i);
    }
    m_HasCancelled = false;
    m_Running = false;
}

}  // namespace engine
