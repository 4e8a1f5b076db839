#pragma once
// One-shot timers on game time. A timer bound to an owner object is dropped when the owner is
// destroyed. Owned by the Engine; reach it through the static facade.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using TimerId = uint64_t;

class TimerQueue {
public:
    TimerId Once(float delay, std::function<void()> callback, const Object* owner = nullptr);
    bool Cancel(TimerId id);
    bool IsPending(TimerId id) const;
    void Run(double now, uint64_t frame);
    size_t Count() const { return m_Entries.size(); }
    void Clear() { m_Entries.clear(); }

private:
    struct Entry {
        TimerId id;
        Handle owner;
        bool hasOwner;
        double due;
        uint64_t earliestFrame;
        std::function<void()> callback;
        bool done;
    };
    std::vector<Entry> m_Entries;
    std::vector<size_t> m_Due;
    TimerId m_NextId = 1;
    bool m_Running = false;
};

struct Timers {
    static TimerId Once(float delay, std::function<void()> callback, const Object* owner = nullptr);
    static bool Cancel(TimerId id);
    static bool IsPending(TimerId id);
};

}  // namespace engine
