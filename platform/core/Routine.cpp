/*
 * Turns what a routine awaits into a RoutineWait in its promise, and manages ownership of the
 * coroutine frame. Each await_transform records a condition and suspends; nothing here resumes the
 * routine. Waits read the current World's frame count, so a world must exist at every co_await.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/World.h"

namespace platform {

void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        // Rethrowing is how the exception in flight is read; both handlers swallow it, so the
        // coroutine goes on to its final suspend with the message kept in the promise.
        throw;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown exception";
    }
}

namespace {
detail::RoutineWait Wait(detail::RoutineWait::Kind kind, double until = 0.0) {
    detail::RoutineWait w;
    w.kind = kind;
    w.until = until;
    w.afterFrame = World::Current().frameCount();
    return w;
}
}  // namespace

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
    World& world = World::Current();
    // Zero or negative seconds become a plain frame wait; Seconds(2) at time 10 waits until 12.
    wait = Wait(s.seconds > 0.0f ? detail::RoutineWait::Kind::ScaledTime : detail::RoutineWait::Kind::Frame,
                world.time() + s.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(SecondsRealtime s) {
    World& world = World::Current();
    wait = Wait(s.seconds > 0.0f ? detail::RoutineWait::Kind::RealTime : detail::RoutineWait::Kind::Frame,
                world.unscaledTime() + s.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait(detail::RoutineWait::Kind::Frame);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Until u) {
    wait = Wait(detail::RoutineWait::Kind::Predicate);
    wait.predicate = std::move(u.predicate);
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The old frame goes first, with its locals; exchange then empties other, so no frame is
        // destroyed twice.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool RoutineHandle::IsRunning() const {
    return state_ && !state_->done && !state_->stopRequested;
}

void RoutineHandle::Stop() {
    if (!state_) return;
    if (World* world = World::CurrentOrNull()) world->StopRoutine(state_);
}

}  // namespace platform
