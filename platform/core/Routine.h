#pragma once
// Resumable routines: C++20 coroutines that wait in game time.
//
// Design decisions:
// - A Routine is started on a component (Component::StartCoroutine) and belongs to it: switching the
//   component off does not end it; deactivating or destroying its object does, as does destroying
//   the component. Ending a routine destroys its frame, so locals (a pending web request) go with it.
// - Starting runs the first step at once, inside the start call. A positive wait lasts at least
//   one frame. Routines resume after the frame's updates.
// - Waits: Seconds (scaled game time: stands still at time scale 0), SecondsRealtime, NextFrame,
//   Until(predicate), any object with `bool IsDone() const` (web requests, loads, other routines).
// - An exception inside a routine ends that routine and is logged once.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace platform {

class Component;

/// Wait this many seconds of scaled game time.
struct Seconds {
    float seconds = 0.0f;
    explicit Seconds(float s) : seconds(s) {}
};
/// Wait this many seconds of real time (ignores the time scale).
struct SecondsRealtime {
    float seconds = 0.0f;
    explicit SecondsRealtime(float s) : seconds(s) {}
};
/// Wait until the next frame's routine phase.
struct NextFrame {};
/// Wait until the predicate holds; tested once per frame from the next frame on.
struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
};

template <class T>
concept Waitable = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

namespace detail {
/// What a suspended routine waits for; filled by the awaiters, read by the scheduler.
struct RoutineWait {
    enum class Kind { None, Frame, ScaledTime, RealTime, Predicate };
    Kind kind = Kind::None;
    double until = 0.0;
    std::int64_t afterFrame = 0;
    std::function<bool()> predicate;
};
struct RoutineState;
}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::RoutineWait wait;
        bool failed = false;
        std::string error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(Seconds s);
        std::suspend_always await_transform(SecondsRealtime s);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(Until u);
        template <class W>
        requires Waitable<std::remove_cvref_t<W>> std::suspend_always await_transform(W&& waitable) {
            // A temporary lives in the coroutine frame until its co_await expression completes.
            const auto* target = &waitable;
            return await_transform(Until([target] { return target->IsDone(); }));
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(handle_); }
    /// Hands the coroutine frame over (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// A started routine. Reads as not running once it ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    bool IsDone() const { return !IsRunning(); }
    /// Stops the routine if it still runs.
    void Stop();
    const std::shared_ptr<detail::RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<detail::RoutineState> state_;
};

}  // namespace platform
