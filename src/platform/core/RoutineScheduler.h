#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/MessageTable.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {

class Component;

struct RoutineRecord {
    uint64_t id = 0;
    Routine::Handle handle;
    Component* owner = nullptr;
    RoutineRecord* parent = nullptr;  // waiting on this one
    RoutineRecord* child = nullptr;   // this one waits on it
    WaitKind wait = WaitKind::None;
    double until = 0;
    int64_t frame = 0;  // the frame the wait began in
    std::function<bool()> pred;
    bool running = false;
    bool dead = false;
    // The owner's live routines, in start order.
    RoutineRecord* prevOwned = nullptr;
    RoutineRecord* nextOwned = nullptr;
};

struct InvokeRecord {
    Component* owner = nullptr;
    MessageId name;
    double due = 0;
    float rate = -1.0f;  // < 0: once
    int64_t frame = 0;
    bool dead = false;
    // The owner's pending calls.
    InvokeRecord* prevOwned = nullptr;
    InvokeRecord* nextOwned = nullptr;
};

/// Runs every timed routine and delayed call of the engine.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine::Handle h, RoutineRecord* parent = nullptr);
    void Stop(RoutineHandle h);
    void StopAll(Component& owner);

    void AddInvoke(Component& owner, MessageId name, float delay, float rate);
    /// Every pending call of `owner`, or only those of `name` when it is valid.
    void CancelInvoke(Component& owner, MessageId name);
    bool IsInvoking(const Component& owner, MessageId name) const;

    /// The pass after Update: game-time, real-time, next-frame and until waits, then invokes.
    void RunFramePass();
    void RunEndOfFrame();
    void RunFixedUpdate();

    size_t liveCount() const;

  private:
    friend struct Routine::ChildAwaiter;
    void Resume(RoutineRecord& r);
    static void Link(RoutineRecord& r);
    static void Unlink(RoutineRecord& r);
    static void Link(InvokeRecord& i);
    static void Unlink(InvokeRecord& i);
    void Kill(RoutineRecord& r);
    void Finish(RoutineRecord& r);
    void RunWaiting(WaitKind kind);
    void Compact();
    bool IsDue(const RoutineRecord& r) const;
    RoutineRecord* Find(uint64_t id);

    std::vector<std::unique_ptr<RoutineRecord>> records_;
    std::unordered_map<uint64_t, RoutineRecord*> byId_;
    std::vector<std::unique_ptr<InvokeRecord>> invokes_;
    std::vector<RoutineRecord*> due_;  // scratch, kept between frames
    uint64_t nextId_ = 1;
    int passDepth_ = 0;
};

}  // namespace platform
