/*
 * Forwards a component's calls to its owner object or to the engine's scheduler, and keeps the
 * enable state and message lookup itself. Nearly all of it follows owner_, which must be set
 * first. A message goes from name to id, to the class's table, to a handler.
 */
#include "platform/core/Component.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace platform {

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name;
}
bool Component::CompareTag(std::string_view tag) const {
    return owner_->CompareTag(tag);
}
void Component::SendMessage(std::string_view n) const {
    owner_->SendMessage(n);
}
void Component::SendMessage(std::string_view n, float arg) const {
    owner_->SendMessage(n, arg);
}
void Component::SendMessage(MessageId id) const {
    owner_->SendMessage(id);
}
void Component::SendMessage(MessageId id, float arg) const {
    owner_->SendMessage(id, arg);
}

// On an inactive object, before Awake or after destruction, only the flag changes. onEnabled_
// records whether OnEnable has run without its OnDisable, which keeps the two calls paired.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!owner_->activeInHierarchy() || !awoken_ || destroyed_) return;
    if (on && !onEnabled_) {
        onEnabled_ = true;
        OnEnable();
        // OnEnable may have switched the component off again, so onEnabled_ is tested once more.
        // startQueued_ keeps a quick off and on from queueing Start twice.
        if (!started_ && !startQueued_ && onEnabled_) {
            startQueued_ = true;
            Engine::Get().QueueStart(*this);
        }
    } else if (!on && onEnabled_) {
        onEnabled_ = false;
        OnDisable();
    }
}

// One table serves every instance of a class, so Messages() must register only what holds for the
// whole class. A first call from a constructor would cache the table of the class still under
// construction.
const MessageTable& Component::LoadMessageTable() const {
    static std::unordered_map<std::type_index, std::unique_ptr<MessageTable>> tables;
    auto& slot = tables[typeid(*this)];
    if (!slot) {
        slot = std::make_unique<MessageTable>();
        const_cast<Component*>(this)->Messages(*slot);
    }
    table_ = slot.get();
    return *slot;
}

bool Component::HandleMessage(std::string_view name, std::optional<float> arg) {
    return HandleMessage(MessageId(name), arg);
}

bool Component::CallHandler(const MessageTable::Handler& h, MessageId id,
                            std::optional<float> arg) {
    // A value sent to an operation that takes none is dropped and the call still counts as
    // answered. The reverse, no value for an operation that needs one, warns and returns false.
    if (arg && h.withFloat) {
        h.withFloat(*this, *arg);
    } else if (h.noArg) {
        h.noArg(*this);
    } else {
        std::string msg = "operation '";
        msg.append(id.name()).append("' on '").append(owner_->name).append("' needs a value");
        Debug::LogWarning(msg);
        return false;
    }
    return true;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Get().scheduler().Start(*this, routine.release());
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Get().scheduler().Stop(handle);
}
void Component::StopAllRoutines() {
    Engine::Get().scheduler().StopAll(*this);
}

void Component::Invoke(std::string_view name, float delay) {
    // On an inactive object the request is dropped, not kept for later. The component's own
    // enabled flag plays no part.
    if (!owner_->activeInHierarchy()) return;
    Engine::Get().scheduler().AddInvoke(*this, MessageId(name), delay, -1.0f);
}

void Component::InvokeRepeating(std::string_view name, float delay, float rate) {
    if (!owner_->activeInHierarchy()) return;
    Engine::Get().scheduler().AddInvoke(*this, MessageId(name), delay, rate);
}

void Component::CancelInvoke(std::string_view name) {
    Engine::Get().scheduler().CancelInvoke(*this, MessageId(name));
}

void Component::CancelInvoke() {
    Engine::Get().scheduler().CancelInvoke(*this, MessageId());
}

bool Component::IsInvoking(std::string_view name) const {
    return Engine::Get().scheduler().IsInvoking(*this, MessageId(name));
}

}  // namespace platform
