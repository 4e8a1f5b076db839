#pragma once
// Routines that run across frames, on C++20 coroutines. A Routine is started by
// Component::StartCoroutine, which takes it over; inside, `co_await Seconds{t}`,
// `co_await NextFrame{}`, `co_await EndOfFrame{}`, `co_await Until{pred}` and
// `co_await OtherRoutine()` (nested) suspend it. The engine resumes it in the frame its wait ends.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = uint32_t;

enum class RoutineWait : uint8_t { None, Seconds, SecondsRealtime, NextFrame, EndOfFrame, Until };

// Shared by every coroutine frame of one started routine (the root and its nested children).
struct RoutineState {
    std::coroutine_handle<> current;  // innermost suspended frame
    RoutineWait wait = RoutineWait::None;
    double due = 0.0;
    uint64_t earliestFrame = 0;
    std::function<bool()> until;
    bool done = false;
};

// Where waits read the clock from; the engine fills these in.
struct RoutineClock {
    static double Now();
    static double RealNow();
    static uint64_t Frame();
    static bool InEndOfFramePhase();
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                // A failed routine (state->done set by unhandled_exception) stops as a whole.
                if (p.parent && !(p.state && p.state->done)) return p.parent;
                if (p.state) p.state->done = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : m_Handle(h) {}
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (m_Handle) m_Handle.destroy();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (m_Handle) m_Handle.destroy();
    }

    bool IsValid() const { return static_cast<bool>(m_Handle); }
    std::coroutine_handle<promise_type> Release() { return std::exchange(m_Handle, {}); }

    // Nested routine: runs at once inside the parent, which resumes when it ends.
    bool await_ready() const noexcept { return !m_Handle || m_Handle.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        auto& child = m_Handle.promise();
        child.parent = parent;
        child.state = parent.promise().state;
        return m_Handle;
    }
    void await_resume() const noexcept {}

private:
    std::coroutine_handle<promise_type> m_Handle;
};

namespace detail {
template <class Self>
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        RoutineState* s = h.promise().state;
        s->current = h;
        static_cast<const Self*>(this)->Arm(*s);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Game time (scaled). Always suspends until a later frame, even for 0.
struct Seconds : detail::WaitBase<Seconds> {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
    void Arm(RoutineState& s) const {
        s.wait = RoutineWait::Seconds;
        s.due = RoutineClock::Now() + seconds;
        s.earliestFrame = RoutineClock::Frame() + 1;
    }
};

struct SecondsRealtime : detail::WaitBase<SecondsRealtime> {
    double seconds;
    explicit SecondsRealtime(double s) : seconds(s) {}
    void Arm(RoutineState& s) const {
        s.wait = RoutineWait::SecondsRealtime;
        s.due = RoutineClock::RealNow() + seconds;
        s.earliestFrame = RoutineClock::Frame() + 1;
    }
};

struct NextFrame : detail::WaitBase<NextFrame> {
    void Arm(RoutineState& s) const {
        s.wait = RoutineWait::NextFrame;
        s.earliestFrame = RoutineClock::Frame() + 1;
    }
};

// Resumes after this frame's late updates (or the next frame's, when already past them).
struct EndOfFrame : detail::WaitBase<EndOfFrame> {
    void Arm(RoutineState& s) const {
        s.wait = RoutineWait::EndOfFrame;
        s.earliestFrame = RoutineClock::Frame() + (RoutineClock::InEndOfFramePhase() ? 1 : 0);
    }
};

// Checked once a frame, from the next frame on.
struct Until : detail::WaitBase<Until> {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    void Arm(RoutineState& s) const {
        s.wait = RoutineWait::Until;
        s.until = predicate;
        s.earliestFrame = RoutineClock::Frame() + 1;
    }
};

}  // namespace engine
