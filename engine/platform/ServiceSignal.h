#pragma once
// A callback list owned by a service, and the scoped connection a subscriber keeps. Either may
// die first: a connection that outlives its signal just does nothing when it goes.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class ServiceConnection {
public:
    ServiceConnection() = default;
    explicit ServiceConnection(std::shared_ptr<bool> alive) : m_Alive(std::move(alive)) {}
    ServiceConnection(const ServiceConnection&) = delete;
    ServiceConnection& operator=(const ServiceConnection&) = delete;
    ServiceConnection(ServiceConnection&& other) noexcept : m_Alive(std::move(other.m_Alive)) {}
    ServiceConnection& operator=(ServiceConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            m_Alive = std::move(other.m_Alive);
        }
        return *this;
    }
    ~ServiceConnection() { Disconnect(); }

    void Disconnect() {
        if (m_Alive) *m_Alive = false;
        m_Alive.reset();
    }
    bool IsConnected() const { return m_Alive && *m_Alive; }

private:
    std::shared_ptr<bool> m_Alive;
};

template <class... Args>
class ServiceSignal {
public:
    ServiceSignal() = default;
    ServiceSignal(const ServiceSignal&) = delete;
    ServiceSignal& operator=(const ServiceSignal&) = delete;
    ~ServiceSignal() {
        for (auto& slot : m_Slots) *slot->alive = false;
    }

    [[nodiscard]] ServiceConnection Connect(std::function<void(Args...)> callback) {
        auto slot = std::make_unique<Slot>();
        slot->callback = std::move(callback);
        slot->alive = std::make_shared<bool>(true);
        ServiceConnection connection(slot->alive);
        m_Slots.push_back(std::move(slot));
        return connection;
    }

    // Listeners added while emitting wait for the next emit; ones removed meanwhile are skipped.
    void Emit(Args... args) {
        struct Depth {
            ServiceSignal& s;
            explicit Depth(ServiceSignal& signal) : s(signal) { ++s.m_Depth; }
            ~Depth() {
                if (--s.m_Depth == 0) s.Prune();
            }
        } depth(*this);
        const size_t count = m_Slots.size();
        for (size_t i = 0; i < count; ++i) {
            Slot& slot = *m_Slots[i];
            if (*slot.alive && slot.callback) slot.callback(args...);
        }
    }

    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& slot : m_Slots) n += *slot->alive ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        std::function<void(Args...)> callback;
        std::shared_ptr<bool> alive;
    };

    void Prune() {
        std::erase_if(m_Slots, [](const std::unique_ptr<Slot>& slot) { return !*slot->alive; });
    }

    // Slots are boxed so a callback that subscribes mid-emit does not move the one running.
    std::vector<std::unique_ptr<Slot>> m_Slots;
    int m_Depth = 0;
};

}  // namespace engine
