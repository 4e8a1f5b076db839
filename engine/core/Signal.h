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
    // `owner` expires when the thing listened to goes; then there is nothing left to undo.
    Connection(std::weak_ptr<void> owner, std::function<void()> disconnect)
        : m_Owner(std::move(owner)), m_Disconnect(std::move(disconnect)) {}
    Connection(Connection&& o) noexcept
        : m_Owner(std::move(o.m_Owner)), m_Disconnect(std::exchange(o.m_Disconnect, nullptr)) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            m_Owner = std::move(o.m_Owner);
            m_Disconnect = std::exchange(o.m_Disconnect, nullptr);
        }
        return *this;
    }
    ~Connection() { Disconnect(); }
    void Disconnect() {
        auto disconnect = std::exchange(m_Disconnect, nullptr);
        if (disconnect && !m_Owner.expired()) disconnect();
        m_Owner.reset();
    }
    bool IsConnected() const { return m_Disconnect && !m_Owner.expired(); }

private:
    std::weak_ptr<void> m_Owner;
    std::function<void()> m_Disconnect;
};

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    Signal() : m_Alive(std::make_shared<bool>(true)) {}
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
        return Connection(std::weak_ptr<void>(m_Alive), [this, id] { Remove(id); });
    }
    void Clear() {
        for (auto& e : m_Entries) e.listener = nullptr;
        if (m_RaiseDepth == 0)
            Compact();
        else
            m_NeedsCompact = true;
    }

    void Raise(Args... args) {
        // The guard keeps the depth right even when a listener throws.
        struct Depth {
            Signal& s;
            explicit Depth(Signal& signal) : s(signal) { ++s.m_RaiseDepth; }
            ~Depth() {
                if (--s.m_RaiseDepth == 0 && s.m_NeedsCompact) s.Compact();
            }
        } depth(*this);
        const size_t n = m_Entries.size();
        for (size_t i = 0; i < n; ++i) {
            // Index, not iterator: a listener may add listeners and grow the vector.
            if (m_Entries[i].listener) m_Entries[i].listener(args...);
        }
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
    std::shared_ptr<bool> m_Alive;  // connections watch it to know the signal is gone
};

}  // namespace engine
