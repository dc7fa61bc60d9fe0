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
    return it != byId_.end() && !it->second->dead ? it->second : nullptr;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine::Handle h, RoutineRecord* parent) {
    if (!h) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        Debug::LogWarning("routine not started: '" + owner.gameObject().name + "' is switched off");
        h.destroy();
        return {};
    }
    auto record = std::make_unique<RoutineRecord>();
    record->id = nextId_++;
    record->handle = h;
    record->owner = &owner;
    record->parent = parent;
    record->frame = Time::frameCount;
    h.promise().record = record.get();
    RoutineRecord& r = *record;
    byId_[r.id] = &r;
    records_.push_back(std::move(record));
    ++owner.routineCount_;
    const RoutineHandle handle{r.id};
    Resume(r);
    return handle;
}

void RoutineScheduler::Resume(RoutineRecord& r) {
    ++passDepth_;
    r.running = true;
    r.wait = WaitKind::None;
    r.handle.resume();
    r.running = false;
    std::exception_ptr error = r.handle.promise().error;
    if (r.dead) {
        r.handle.destroy();
        r.handle = {};
    } else if (r.handle.done()) {
        Finish(r);
    }
    --passDepth_;
    if (error) std::rethrow_exception(error);
}

void RoutineScheduler::Finish(RoutineRecord& r) {
    r.handle.destroy();
    r.handle = {};
    r.dead = true;
    --r.owner->routineCount_;
    RoutineRecord* parent = r.parent;
    r.parent = nullptr;
    if (parent && !parent->dead && parent->child == &r) {
        parent->child = nullptr;
        Resume(*parent);
    }
}

void RoutineScheduler::Kill(RoutineRecord& r) {
    if (r.dead) return;
    r.dead = true;
    --r.owner->routineCount_;
    if (r.child) {
        RoutineRecord* child = r.child;
        r.child = nullptr;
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
    if (!r.running) {
        r.handle.destroy();
        r.handle = {};
    }
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (RoutineRecord* r = Find(h.id)) Kill(*r);
}

void RoutineScheduler::StopAll(Component& owner) {
    if (owner.routineCount_ > 0) {
        for (auto& r : records_) {
            if (!r->dead && r->owner == &owner) Kill(*r);
        }
    }
    CancelInvoke(owner, nullptr);
}

bool RoutineScheduler::IsDue(const RoutineRecord& r) const {
    if (r.dead || r.running || r.frame >= Time::frameCount) return false;
    switch (r.wait) {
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
            return false;
    }
}

void RoutineScheduler::RunFramePass() {
    ++passDepth_;
    std::vector<RoutineRecord*> due;
    for (auto& r : records_) {
        if (IsDue(*r)) due.push_back(r.get());
    }
    for (RoutineRecord* r : due) {
        if (!r->dead && !r->running && r->wait != WaitKind::Child) Resume(*r);
    }

    const double now = Engine::Get().gameTime() + kTimeEpsilon;
    const size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        if (invokes_[i].dead || invokes_[i].due > now || invokes_[i].frame >= Time::frameCount)
            continue;
        Component* owner = invokes_[i].owner;
        const std::string name = invokes_[i].name;
        if (invokes_[i].rate >= 0.0f) {
            invokes_[i].due += std::max(invokes_[i].rate, 1e-4f);
        } else {
            invokes_[i].dead = true;
        }
        if (!owner->HandleMessage(name, std::nullopt)) {
            Debug::LogWarning("Invoke: '" + owner->gameObject().name + "' does not answer '" +
                              name + "'");
        }
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::RunEndOfFrame() {
    ++passDepth_;
    std::vector<RoutineRecord*> due;
    for (auto& r : records_) {
        if (!r->dead && !r->running && r->wait == WaitKind::EndOfFrame) due.push_back(r.get());
    }
    for (RoutineRecord* r : due) {
        if (!r->dead && r->wait == WaitKind::EndOfFrame) Resume(*r);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::RunFixedUpdate() {
    ++passDepth_;
    std::vector<RoutineRecord*> due;
    for (auto& r : records_) {
        if (!r->dead && !r->running && r->wait == WaitKind::FixedUpdate) due.push_back(r.get());
    }
    for (RoutineRecord* r : due) {
        if (!r->dead && r->wait == WaitKind::FixedUpdate) Resume(*r);
    }
    --passDepth_;
}

void RoutineScheduler::Compact() {
    if (passDepth_ > 0) return;
    std::erase_if(records_, [this](const std::unique_ptr<RoutineRecord>& r) {
        if (!r->dead || r->running) return false;
        byId_.erase(r->id);
        return true;
    });
    std::erase_if(invokes_, [](const InvokeRecord& i) { return i.dead; });
}

void RoutineScheduler::AddInvoke(Component& owner, std::string name, float delay, float rate) {
    invokes_.push_back(
        {&owner, std::move(name), Engine::Get().gameTime() + delay, rate, Time::frameCount, false});
}

void RoutineScheduler::CancelInvoke(Component& owner, const std::string* name) {
    for (auto& i : invokes_) {
        if (i.owner == &owner && (!name || i.name == *name)) i.dead = true;
    }
}

bool RoutineScheduler::IsInvoking(const Component& owner, const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeRecord& i) {
        return !i.dead && i.owner == &owner && i.name == name;
    });
}

size_t RoutineScheduler::liveCount() const {
    return static_cast<size_t>(
        std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->dead; }));
}

}  // namespace platform
