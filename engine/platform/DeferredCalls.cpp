/*
 * Collects callbacks from any thread under a mutex and runs them in posting order, one batch per
 * Run. The batch is swapped out of the pending list first, so no lock is held while callbacks run
 * and they may post more.
 */
#include "engine/platform/DeferredCalls.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void DeferredCalls::Post(std::function<void()> call) {
    std::lock_guard lock(m_Mutex);
    m_Pending.push_back(std::move(call));
    m_HasPending.store(true, std::memory_order_release);
}

size_t DeferredCalls::Run() {
    // A nested Run would swap and clear m_Running while the outer loop is still walking it.
    if (m_IsRunning) {
        Debug::LogError("Service callbacks pumped from inside a service callback; skipped");
        return 0;
    }
    if (!m_HasPending.load(std::memory_order_acquire)) return 0;
    {
        std::lock_guard lock(m_Mutex);
        if (m_Pending.empty()) return 0;
        // If A posts B while running, B lands in m_Pending, this Run returns 1 and the next one
        // runs B.
        m_Running.swap(m_Pending);
        m_HasPending.store(false, std::memory_order_relaxed);
    }
    m_IsRunning = true;
    const size_t count = m_Running.size();
    for (auto& call : m_Running) {
        try {
            call();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Service callback threw: ") + e.what());
        } catch (...) {
            Debug::LogError("Service callback threw a non-standard exception");
        }
    }
    m_Running.clear();  // keeps its capacity for the next frame
    m_IsRunning = false;
    return count;
}

size_t DeferredCalls::Pending() const {
    std::lock_guard lock(m_Mutex);
    return m_Pending.size();
}

// Drops only what is still pending; a batch already swapped out by Run carries on to its end.
void DeferredCalls::Clear() {
    std::lock_guard lock(m_Mutex);
    m_Pending.clear();
    m_HasPending.store(false, std::memory_order_relaxed);
}

}  // namespace engine
