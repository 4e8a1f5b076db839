#pragma once
// A list of callbacks owned by the component that raises it (a button's clicks, a page change).
// Listeners added while it is being invoked wait for the next Invoke; ones removed meanwhile,
// including a listener removing itself, are skipped from then on.
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

template <class... Args>
class ListenerList {
public:
    using Id = uint32_t;  // 0 is never issued
    using Callback = std::function<void(Args...)>;

    // An empty callback is refused with an error and id 0.
    Id AddListener(Callback callback) {
        if (!callback) {
            Debug::LogError("AddListener: empty callback ignored");
            return 0;
        }
        const Id id = ++m_LastId;
        m_Entries.push_back(Entry{id, std::move(callback), false});
        return id;
    }

    // False when no live listener has this id.
    bool RemoveListener(Id id) {
        for (Entry& e : m_Entries)
            if (e.id == id && !e.removed) {
                e.removed = true;
                Prune();
                return true;
            }
        return false;
    }

    void RemoveAllListeners() {
        for (Entry& e : m_Entries) e.removed = true;
        Prune();
    }

    void Invoke(Args... args) {
        ++m_Depth;
        // A deque keeps the running entry in place when a listener adds another.
        const size_t count = m_Entries.size();
        for (size_t i = 0; i < count && i < m_Entries.size(); ++i) {
            Entry& e = m_Entries[i];
            if (!e.removed) e.callback(args...);
        }
        --m_Depth;
        Prune();
    }

    size_t GetListenerCount() const {
        size_t n = 0;
        for (const Entry& e : m_Entries) n += e.removed ? 0 : 1;
        return n;
    }

private:
    struct Entry {
        Id id;
        Callback callback;
        bool removed;
    };

    void Prune() {
        if (m_Depth == 0) std::erase_if(m_Entries, [](const Entry& e) { return e.removed; });
    }

    std::deque<Entry> m_Entries;
    Id m_LastId = 0;
    int m_Depth = 0;
};

}  // namespace engine
