/*
 * Handles who owns a coroutine frame and notes what a suspended routine waits for. The awaiters
 * write into the record their promise points to, and the scheduler reads it to decide when to
 * resume.
 */
#include "platform/core/Routine.h"

#include "platform/core/Engine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace platform {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();  // never started
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineRecord* parentRecord = parent.promise().record;
    RoutineScheduler& scheduler = Engine::Get().scheduler();
    const RoutineHandle started = scheduler.Start(*parentRecord->owner, child);
    RoutineRecord* childRecord = scheduler.Find(started.id);
    // An id of 0 from a refused start finds nothing either; returning false lets the parent carry
    // on without suspending.
    if (!childRecord || childRecord->dead) return false;  // ran to its end at once
    // Linked only after Start, so a child that finishes inside it has no parent to resume.
    childRecord->parent = parentRecord;
    parentRecord->child = childRecord;
    parentRecord->wait = WaitKind::Child;
    return true;
}

namespace detail {

void SetWait(Routine::Handle h, WaitKind kind, double until, std::function<bool()> pred) {
    RoutineRecord* r = h.promise().record;
    r->wait = kind;
    r->until = until;
    // IsDue compares this with the current frame, so a wait cannot end in the frame it began.
    r->frame = Time::frameCount;
    r->pred = std::move(pred);
}

}  // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    detail::SetWait(h, WaitKind::GameSeconds, Engine::Get().gameTime() + seconds, {});
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    detail::SetWait(h, WaitKind::RealSeconds, Engine::Get().realTime() + seconds, {});
}

}  // namespace platform
