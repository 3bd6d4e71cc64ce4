/*
 * Suspends a routine by writing into its promise what it waits for; resuming it is left to the
 * scheduler. The await_suspend functions stamp the wait kind, the frame and the resume pass
 * through one helper, and some then add a deadline, predicate, operation or awaited routine.
 */
#include "engine/coroutine/Coroutine.h"

#include "engine/loop/AsyncOperation.h"
#include "engine/loop/Time.h"
#include "engine/loop/World.h"

namespace engine {
namespace {
Coroutine::promise_type& Begin(Coroutine::Handle h, WaitKind kind) {
    auto& p = h.promise();
    p.wait = kind;
    p.waitFrame = Time::frameCount();
    p.waitTick = World::Get().resumeTick();
    return p;
}
}  // namespace

bool CoroutineHandle::IsRunning() const { return state_ && !state_->finished; }

void WaitForNextFrame::await_suspend(Coroutine::Handle h) const { Begin(h, WaitKind::NextFrame); }
void WaitForEndOfFrame::await_suspend(Coroutine::Handle h) const { Begin(h, WaitKind::EndOfFrame); }
void WaitForFixedUpdate::await_suspend(Coroutine::Handle h) const { Begin(h, WaitKind::FixedUpdate); }
// The deadline is absolute: at game time 10.0 a wait of 0.5 stores 10.5.
void WaitForSeconds::await_suspend(Coroutine::Handle h) const {
    Begin(h, WaitKind::Seconds).waitUntil = Time::timeAsDouble() + seconds;
}
void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const {
    Begin(h, WaitKind::RealSeconds).waitUntil = Time::realtimeSinceStartupAsDouble() + seconds;
}
// Moves the predicate out, so the awaiter is spent once it has suspended.
void WaitUntil::await_suspend(Coroutine::Handle h) { Begin(h, WaitKind::Until).predicate = std::move(predicate); }
// A null operation counts as done, so awaiting it does not suspend.
bool WaitForOperation::await_ready() const noexcept { return !operation || operation->isDone(); }
void WaitForOperation::await_suspend(Coroutine::Handle h) const { Begin(h, WaitKind::Operation).operation = operation; }

namespace detail {
void AwaitRoutine(Coroutine::Handle waiter, const std::shared_ptr<RoutineState>& target) {
    Begin(waiter, WaitKind::Routine).awaited = target;
}
}  // namespace detail

}  // namespace engine
