/*
 * Records what a coroutine waits for at the moment a co_await suspends it. Each await_suspend
 * resets the RoutineWait in the promise, so no predicate or child id of an earlier wait remains,
 * then fills in the kind and the clock or frame readings. Those readings come through the
 * promise's scheduler pointer and are skipped when it is null.
 */
#include "engine/core/Routine.hpp"

#include <exception>

#include "engine/core/Log.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Time.hpp"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrown only to sort it by type. Nothing escapes to whoever resumed the routine, which
        // then counts as finished.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine stopped on an exception: ") + e.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown exception");
    }
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineScheduler* scheduler = parent.promise().scheduler;
    // Returning false resumes the parent at once; without a scheduler the child never runs.
    if (!scheduler) return false;
    const RoutineId childId = scheduler->StartChild(parent.promise().id, std::move(child));
    if (childId == 0 || !scheduler->IsRunning(childId)) return false;  // ended at once: go on
    RoutineWait& w = parent.promise().wait;
    w = {};
    w.kind = RoutineWait::Kind::Child;
    w.child = childId;
    w.frame = scheduler->time().frameCount();
    return true;
}

void Wait::SecondsAwaiter::await_suspend(Routine::Handle h) const {
    RoutineScheduler* scheduler = h.promise().scheduler;
    RoutineWait& w = h.promise().wait;
    w = {};
    w.kind = realTime ? RoutineWait::Kind::RealSeconds : RoutineWait::Kind::Seconds;
    if (scheduler) {
        const Time& t = scheduler->time();
        w.frame = t.frameCount();
        // An absolute deadline: 0.5 seconds asked at clock 12.0 gives 12.5.
        w.until = (realTime ? t.unscaledTimeAsDouble() : t.timeAsDouble()) + seconds;
    }
}

void Wait::FrameAwaiter::await_suspend(Routine::Handle h) const {
    RoutineScheduler* scheduler = h.promise().scheduler;
    RoutineWait& w = h.promise().wait;
    w = {};
    w.kind = kind;
    if (scheduler) {
        w.frame = scheduler->time().frameCount();
        w.fixedStep = scheduler->time().fixedStepCount();
        // Asked during the end-of-frame phase itself: the next frame's end.
        if (kind == RoutineWait::Kind::EndOfFrame && scheduler->inEndOfFramePhase()) ++w.frame;
    }
}

void Wait::PredicateAwaiter::await_suspend(Routine::Handle h) const {
    RoutineScheduler* scheduler = h.promise().scheduler;
    RoutineWait& w = h.promise().wait;
    w = {};
    w.kind = whileTrue ? RoutineWait::Kind::While : RoutineWait::Kind::Until;
    // The condition is stored, not tested, so one that already holds still suspends. Anything it
    // captures by reference must outlive the wait.
    w.predicate = predicate;
    if (scheduler) w.frame = scheduler->time().frameCount();
}

}  // namespace engine
