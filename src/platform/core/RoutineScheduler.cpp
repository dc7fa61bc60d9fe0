/*
 * Keeps a record for each started routine and delayed call, and resumes or sends it once its wait
 * is over. Start runs a routine's first part at once; later parts run from the frame, end-of-frame
 * and fixed passes, which collect the due records before resuming them. Each live record also
 * hangs in a list on its owner component, so stopping an owner needs no search through the rest.
 * Ended records are only marked dead, and Compact frees them when no pass or resume is under way,
 * so pointers held meanwhile stay valid.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

// Waits end within this much of their target, so 30 frames of 1/60 s meet a 0.5 s wait.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : records_) {
        if (r->handle) r->handle.destroy();
    }
}

RoutineRecord* RoutineScheduler::Find(uint64_t id) {
    auto it = byId_.find(id);
    // Dead records stay in the map until Compact, so they are filtered out here.
    return it != byId_.end() && !it->second->dead ? it->second : nullptr;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine::Handle h, RoutineRecord* parent) {
    if (!h) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        Debug::LogWarning("routine not started: '" + owner.gameObject().name + "' is switched off");
        // Start has taken over the frame, so turning it down means destroying it.
        h.destroy();
        return {};
    }
    auto record = std::make_unique<RoutineRecord>();
    record->id = nextId_++;
    record->handle = h;
    record->owner = &owner;
    record->parent = parent;
    record->frame = Time::frameCount;
    // Set before the first resume, because the first co_await looks up its record through the
    // promise.
    h.promise().record = record.get();
    RoutineRecord& r = *record;
    byId_[r.id] = &r;
    records_.push_back(std::move(record));
    Link(r);
    const RoutineHandle handle{r.id};
    Resume(r);
    return handle;
}

void RoutineScheduler::Resume(RoutineRecord& r) {
    // A raised depth makes Compact return early, so this record outlives whatever the resumed code
    // does.
    ++passDepth_;
    r.running = true;
    r.wait = WaitKind::None;
    r.handle.resume();
    r.running = false;
    // Copied out first, since destroying the frame also destroys the promise that holds the error.
    std::exception_ptr error = r.handle.promise().error;
    // The routine was stopped during its own run; Kill left the frame alone then, and it can go
    // now that it has suspended.
    if (r.dead) {
        r.handle.destroy();
        r.handle = {};
    } else if (r.handle.done()) {
        Finish(r);
    }
    --passDepth_;
    if (error) std::rethrow_exception(error);
}

void RoutineScheduler::Link(RoutineRecord& r) {
    Component& owner = *r.owner;
    r.prevOwned = owner.lastRoutine_;
    r.nextOwned = nullptr;
    (owner.lastRoutine_ ? owner.lastRoutine_->nextOwned : owner.firstRoutine_) = &r;
    owner.lastRoutine_ = &r;
}

void RoutineScheduler::Unlink(RoutineRecord& r) {
    // Where a neighbour is absent, the owner's first or last pointer is updated in its place.
    Component& owner = *r.owner;
    (r.prevOwned ? r.prevOwned->nextOwned : owner.firstRoutine_) = r.nextOwned;
    (r.nextOwned ? r.nextOwned->prevOwned : owner.lastRoutine_) = r.prevOwned;
    r.prevOwned = r.nextOwned = nullptr;
}

// New calls go to the front; the sending order comes from invokes_, not from this list.
void RoutineScheduler::Link(InvokeRecord& i) {
    Component& owner = *i.owner;
    i.prevOwned = nullptr;
    i.nextOwned = owner.firstInvoke_;
    if (owner.firstInvoke_) owner.firstInvoke_->prevOwned = &i;
    owner.firstInvoke_ = &i;
}

void RoutineScheduler::Unlink(InvokeRecord& i) {
    Component& owner = *i.owner;
    (i.prevOwned ? i.prevOwned->nextOwned : owner.firstInvoke_) = i.nextOwned;
    if (i.nextOwned) i.nextOwned->prevOwned = i.prevOwned;
    i.prevOwned = i.nextOwned = nullptr;
}

// Frees a routine that ran to its end and resumes the parent awaiting it straight away, so nested
// awaits unwind without losing a frame.
void RoutineScheduler::Finish(RoutineRecord& r) {
    r.handle.destroy();
    r.handle = {};
    r.dead = true;
    Unlink(r);
    RoutineRecord* parent = r.parent;
    r.parent = nullptr;
    if (parent && !parent->dead && parent->child == &r) {
        parent->child = nullptr;
        Resume(*parent);
    }
}

// Ends a routine together with the chain of children it awaits. Nothing is freed but the coroutine
// frames; the records wait for Compact.
void RoutineScheduler::Kill(RoutineRecord& r) {
    if (r.dead) return;
    r.dead = true;
    Unlink(r);
    if (r.child) {
        RoutineRecord* child = r.child;
        r.child = nullptr;
        // Both links are cut before the recursion, so the child's Kill does not touch this routine
        // again.
        child->parent = nullptr;
        Kill(*child);
    }
    if (r.parent) {
        // A stopped child lets its waiting parent go on next frame.
        if (r.parent->child == &r) {
            r.parent->child = nullptr;
            r.parent->wait = WaitKind::NextFrame;
            r.parent->frame = Time::frameCount;
        }
        r.parent = nullptr;
    }
    // A coroutine must not be destroyed while it executes; Resume does it once control comes back.
    if (!r.running) {
        r.handle.destroy();
        r.handle = {};
    }
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (RoutineRecord* r = Find(h.id)) Kill(*r);
}

void RoutineScheduler::StopAll(Component& owner) {
    // Killing one may kill the routine it waits on; both leave the list.
    while (RoutineRecord* r = owner.firstRoutine_) Kill(*r);
    CancelInvoke(owner, MessageId());
}

bool RoutineScheduler::IsDue(const RoutineRecord& r) const {
    // A wait begun in frame 10 is first considered in frame 11, however short it is.
    if (r.dead || r.running || r.frame >= Time::frameCount) return false;
    switch (r.wait) {
        // A routine suspended by an awaiter that records no wait counts as due too.
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            return Engine::Get().gameTime() + kTimeEpsilon >= r.until;
        case WaitKind::RealSeconds:
            return Engine::Get().realTime() + kTimeEpsilon >= r.until;
        case WaitKind::Until:
            return !r.pred || r.pred();
        default:
            // The remaining kinds end elsewhere: RunWaiting handles end-of-frame and fixed waits,
            // Finish or Kill handles a child.
            return false;
    }
}

void RoutineScheduler::RunFramePass() {
    ++passDepth_;
    // The list lives on between frames so a steady frame allocates nothing; a pass run
    // from inside another takes a fresh one.
    std::vector<RoutineRecord*> due;
    due.swap(due_);
    due.clear();
    for (auto& r : records_) {
        if (IsDue(*r)) due.push_back(r.get());
    }
    // Resumed in a second loop, because a routine may start others and so grow records_ during the
    // walk.
    for (RoutineRecord* r : due) {
        // Checked again, as a routine resumed earlier in this loop may have stopped this one.
        if (!r->dead && !r->running && r->wait != WaitKind::Child) Resume(*r);
    }
    due_.swap(due);

    const double now = Engine::Get().gameTime() + kTimeEpsilon;
    // Taken before the loop, so calls added by the handlers are left for a later pass.
    const size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        // Records stay put until the pass is over: Compact waits for it.
        InvokeRecord& inv = *invokes_[i];
        if (inv.dead || inv.due > now || inv.frame >= Time::frameCount) continue;
        Component* owner = inv.owner;
        if (inv.rate >= 0.0f) {
            // Counting from the due time keeps the rhythm: due at 1.0 with rate 0.5 and sent at
            // 1.02, the call is next due at 1.5. One that has fallen behind goes out once per pass
            // until it catches up. The floor keeps a zero rate moving forward.
            inv.due += std::max(inv.rate, 1e-4f);
        } else {
            // Retired before it is sent, so the handler no longer sees this call as pending and
            // may schedule the same name afresh.
            inv.dead = true;
            Unlink(inv);
        }
        if (!owner->HandleMessage(inv.name, std::nullopt)) {
            Debug::LogWarning("Invoke: '" + owner->gameObject().name + "' does not answer '" +
                              inv.name.name() + "'");
        }
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::RunWaiting(WaitKind kind) {
    ++passDepth_;
    std::vector<RoutineRecord*> due;
    due.swap(due_);
    due.clear();
    for (auto& r : records_) {
        if (!r->dead && !r->running && r->wait == kind) due.push_back(r.get());
    }
    // A routine that waits for the same kind again is not resumed twice, because the list was
    // drawn up beforehand.
    for (RoutineRecord* r : due) {
        if (!r->dead && r->wait == kind) Resume(*r);
    }
    due_.swap(due);
    --passDepth_;
}

void RoutineScheduler::RunEndOfFrame() {
    RunWaiting(WaitKind::EndOfFrame);
    Compact();
}

// Does not compact; records that die here are freed by the next frame or end-of-frame pass.
void RoutineScheduler::RunFixedUpdate() {
    RunWaiting(WaitKind::FixedUpdate);
}

void RoutineScheduler::Compact() {
    if (passDepth_ > 0) return;
    std::erase_if(records_, [this](const std::unique_ptr<RoutineRecord>& r) {
        if (!r->dead || r->running) return false;
        // The map entry must go with the record, or Find would follow a dangling pointer.
        byId_.erase(r->id);
        return true;
    });
    std::erase_if(invokes_, [](const std::unique_ptr<InvokeRecord>& i) { return i->dead; });
}

void RoutineScheduler::AddInvoke(Component& owner, MessageId name, float delay, float rate) {
    auto inv = std::make_unique<InvokeRecord>();
    inv->owner = &owner;
    inv->name = name;
    inv->due = Engine::Get().gameTime() + delay;
    inv->rate = rate;
    // Even a delay of 0 is sent no earlier than the next frame.
    inv->frame = Time::frameCount;
    Link(*inv);
    invokes_.push_back(std::move(inv));
}

void RoutineScheduler::CancelInvoke(Component& owner, MessageId name) {
    InvokeRecord* i = owner.firstInvoke_;
    while (i) {
        // Read first, because Unlink clears the record's links.
        InvokeRecord* next = i->nextOwned;
        if (!name.valid() || i->name == name) {
            i->dead = true;
            Unlink(*i);
        }
        i = next;
    }
}

bool RoutineScheduler::IsInvoking(const Component& owner, MessageId name) const {
    for (const InvokeRecord* i = owner.firstInvoke_; i; i = i->nextOwned) {
        if (i->name == name) return true;
    }
    return false;
}

size_t RoutineScheduler::liveCount() const {
    return static_cast<size_t>(
        std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->dead; }));
}

}  // namespace platform
