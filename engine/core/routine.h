#pragma once
// Timed routines as C++20 coroutines. A routine is owned by the component that starts it: its
// first step runs at once, later steps run on the main loop after Update, and it ends without
// further steps when its owner's object is hidden or destroyed.
//
//   engine::Routine Blink() { light->SetActive(false); co_await WaitForSeconds{0.5f}; ... }
//   StartRoutine(Blink());
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

enum class WaitKind : uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, Until };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeAt = 0;                        // scaled or real clock, by `wait`
        std::function<bool()> until;              // for WaitUntil / WaitWhile
        std::coroutine_handle<promise_type> child;  // a nested routine being awaited
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // `co_await OtherRoutine()` runs the other routine to its end, then continues.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle awaiting) noexcept {
        awaiting.promise().child = handle_;
        awaiting.promise().wait = WaitKind::None;
        handle_.promise().parent = awaiting;
        handle_ = {};  // the scheduler owns the child frame now
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The clocks the waits compare against; the world sets them each frame.
struct RoutineClock {
    static double scaledNow();
    static double realNow();
    static double frameNow();
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::NextFrame;
        h.promise().wakeAt = RoutineClock::frameNow();
    }
    void await_resume() const noexcept {}
};

// Scaled game time: stands still while the time scale is 0.
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::ScaledSeconds;
        h.promise().wakeAt = RoutineClock::scaledNow() + seconds;
    }
    void await_resume() const noexcept {}
};

// Real time: goes on through a pause.
struct WaitForSecondsRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::RealSeconds;
        h.promise().wakeAt = RoutineClock::realNow() + seconds;
    }
    void await_resume() const noexcept {}
};

// `co_await WaitUntil{[this] { return ready; }}`: resumes on the first routine pass that finds
// the condition true. g++ 12 can destroy the temporaries of a co_await expression twice, so the
// awaiter holds only a pointer (no destructor of its own) and hands the condition to the routine
// exactly once, and the condition itself must be trivially destructible: capture `this`,
// references, pointers or plain values, not owning objects such as a shared_ptr.
struct WaitUntil {
    template <class F>
    explicit WaitUntil(F&& condition) : condition_(new std::function<bool()>(std::forward<F>(condition))) {
        static_assert(std::is_trivially_destructible_v<std::decay_t<F>>,
                      "WaitUntil's condition may capture only this, references, pointers or plain values");
    }

    bool await_ready() {
        if (!condition_) return true;
        if (*condition_ && !(*condition_)()) return false;
        delete condition_;
        condition_ = nullptr;
        return true;
    }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = WaitKind::Until;
        h.promise().until = std::move(*condition_);
        delete condition_;
        condition_ = nullptr;
    }
    void await_resume() const noexcept {}

private:
    std::function<bool()>* condition_;
};

// Identifies one started routine so it can be stopped alone.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
