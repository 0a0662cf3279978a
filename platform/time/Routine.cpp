/*
 * Connects the awaitables to whichever scheduler is resuming a routine on this thread. Awaiting a
 * time, frame or predicate leaves a RoutineWait with that scheduler and gives control back to it;
 * awaiting a Routine stacks the child's handle and enters the child. With no current scheduler, no
 * wait is recorded.
 */
#include "platform/time/Routine.h"

#include "platform/time/RoutineScheduler.h"
#include "platform/time/Time.h"

namespace engine {
namespace {

void Record(RoutineWait::Kind kind, double until = 0.0, std::function<bool()> predicate = {}) {
    if (RoutineScheduler* scheduler = RoutineScheduler::Current())
        scheduler->RecordWait(RoutineWait{kind, until, std::move(predicate)});
}

}  // namespace

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) noexcept {
    handle_.promise().continuation = awaiting;
    if (RoutineScheduler* scheduler = RoutineScheduler::Current()) scheduler->PushChild(handle_);
    // Returning the handle transfers control straight into the child; its final awaiter later
    // resumes the continuation stored above.
    return handle_;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<>) const noexcept {
    // The deadline is absolute: at scaled time 10.0, waiting 0.5 ends at 10.5.
    Record(RoutineWait::Kind::ScaledSeconds, Time::timeAsDouble() + seconds);
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<>) const noexcept {
    Record(RoutineWait::Kind::RealSeconds, Time::realtimeSinceStartup() + seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<>) const noexcept {
    Record(RoutineWait::Kind::NextFrame);
}

void EndOfFrame::await_suspend(std::coroutine_handle<>) const noexcept {
    Record(RoutineWait::Kind::EndOfFrame);
}

void WaitUntil::await_suspend(std::coroutine_handle<>) const noexcept {
    Record(RoutineWait::Kind::Until, 0.0, predicate);
}

}  // namespace engine

namespace engine {
void Routine::PopFinishedChild(std::coroutine_handle<> child) noexcept {
    if (RoutineScheduler* scheduler = RoutineScheduler::Current()) scheduler->PopChild(child);
}
}  // namespace engine
