#pragma once
// A list of listeners called synchronously, in subscription order, by Raise. Safe to change from
// inside a listener: one removed mid-raise is not called again, one added mid-raise first hears
// the next raise. Raising allocates nothing. A Connection removes its listener when it goes.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Connection {
public:
    Connection() = default;
    Connection(std::function<void()> disconnect) : m_Disconnect(std::move(disconnect)) {}
    Connection(Connection&& o) noexcept : m_Disconnect(std::exchange(o.m_Disconnect, nullptr)) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            m_Disconnect = std::exchange(o.m_Disconnect, nullptr);
        }
        return *this;
    }
    ~Connection() { Disconnect(); }
    void Disconnect() {
        if (m_Disconnect) std::exchange(m_Disconnect, nullptr)();
    }
    bool IsConnected() const { return static_cast<bool>(m_Disconnect); }

private:
    std::function<void()> m_Disconnect;
};

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    Signal() : m_Alive(std::make_shared<bool>(true)) {}
    ~Signal() { *m_Alive = false; }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    ListenerId Add(Listener listener) {
        const ListenerId id = m_NextId++;
        m_Entries.push_back(Entry{id, std::move(listener)});
        return id;
    }
    bool Remove(ListenerId id) {
        for (auto& e : m_Entries)
            if (e.id == id && e.listener) {
                e.listener = nullptr;
                if (m_RaiseDepth == 0)
                    Compact();
                else
                    m_NeedsCompact = true;
                return true;
            }
        return false;
    }
    // The listener goes when the returned connection does (or the signal does).
    [[nodiscard]] Connection Connect(Listener listener) {
        const ListenerId id = Add(std::move(listener));
        std::weak_ptr<bool> alive = m_Alive;
        return Connection([this, id, alive] {
            if (auto a = alive.lock(); a && *a) Remove(id);
        });
    }
    void Clear() {
        for (auto& e : m_Entries) e.listener = nullptr;
        if (m_RaiseDepth == 0)
            Compact();
        else
            m_NeedsCompact = true;
    }

    void Raise(Args... args) {
        ++m_RaiseDepth;
        const size_t n = m_Entries.size();
        for (size_t i = 0; i < n; ++i) {
            // Index, not iterator: a listener may add listeners and grow the vector.
            if (m_Entries[i].listener) m_Entries[i].listener(args...);
        }
        if (--m_RaiseDepth == 0 && m_NeedsCompact) Compact();
    }

    size_t Count() const {
        size_t n = 0;
        for (auto& e : m_Entries) n += e.listener ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    void Compact() {
        std::erase_if(m_Entries, [](const Entry& e) { return !e.listener; });
        m_NeedsCompact = false;
    }

    std::vector<Entry> m_Entries;
    ListenerId m_NextId = 1;
    int m_RaiseDepth = 0;
    bool m_NeedsCompact = false;
    std::shared_ptr<bool> m_Alive;
};

}  // namespace engine
