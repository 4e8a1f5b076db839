#pragma once
// A queue of callbacks a service owns and runs on the main thread when the engine pumps it.
// Posting is safe from any thread; Run() belongs to the main thread.
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class DeferredCalls {
public:
    void Post(std::function<void()> call);
    // Runs what was posted before this call; calls posted meanwhile wait for the next Run. A
    // call that throws is logged and the rest still run.
    size_t Run();
    size_t Pending() const;
    void Clear();

private:
    mutable std::mutex m_Mutex;
    std::vector<std::function<void()>> m_Pending;
    std::vector<std::function<void()>> m_Running;
    bool m_IsRunning = false;
    // Set with each post: an empty queue, the usual case, is passed without taking the lock.
    std::atomic<bool> m_HasPending{false};
};

}  // namespace engine
