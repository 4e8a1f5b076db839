#pragma once
// Delayed and repeating calls of a component's member function, keyed by (component, function).
// Owned by the Engine; an entry whose component is gone is dropped without running.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/deferred/InvokeKey.h"

namespace engine {

class Component;

class DelayedCalls {
public:
    void Schedule(Component& target, const InvokeKey& key, InvokeThunk thunk, float delay, float repeatRate);
    // key == nullptr: every call of the target.
    void Cancel(const Component& target, const InvokeKey* key);
    bool IsPending(const Component& target, const InvokeKey* key) const;
    // Runs every call due at `now`, earliest due first. Calls scheduled meanwhile wait a frame.
    void Run(double now, uint64_t frame);
    size_t Count() const { return m_Entries.size(); }
    void Clear() {
        m_Entries.clear();
        m_EarliestDue = kNever;
        m_HasCancelled = false;
    }

private:
    struct Entry {
        Handle target;
        InvokeKey key;
        InvokeThunk thunk;
        double due;
        float repeatRate;  // < 0: once
        uint64_t earliestFrame;
        uint64_t order;
        bool cancelled;
    };
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    // Drop the cancelled entries: all of them, or the one at `index` if it is.
    void DropCancelled();
    void DropAt(size_t index);

    std::vector<Entry> m_Entries;
    std::vector<size_t> m_Due;
    // No entry is due before this; m_HasCancelled is set when Cancel marked entries, which may
    // sit anywhere (without it, only the calls of a pass can have ended). A frame that can run
    // nothing and drop nothing skips the pass over the entries.
    double m_EarliestDue = kNever;
    bool m_HasCancelled = false;
    uint64_t m_NextOrder = 0;
    bool m_Running = false;
};

}  // namespace engine
