/*
 * Runs the component lifecycle of a scene node. A change of flag or parent goes through
 * RefreshActive, which compares the wanted state with activeInHierarchy_ and, on a difference,
 * calls Awake, OnEnable or OnDisable on the node's own components before it goes down to the
 * children. A component attached to an active node gets its calls at once, and its start is queued
 * on the Engine. Callbacks may change the node midway, so activation reads the flag again between
 * steps.
 */
#include "platform/core/GameObject.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Engine.h"

namespace platform {

std::string ReadableTypeName(const std::type_info& t) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : t.name();
    // The demangler's buffer comes from malloc and is ours to free; on failure it is null, which
    // free accepts.
    std::free(demangled);
    // Each prefix is tried once, in this order, and only at the front: "platform::Scene" becomes
    // "Scene", while a namespace inside template arguments stays.
    for (const char* ns : {"platform::", "soul::"}) {
        if (out.rfind(ns, 0) == 0) out = out.substr(std::string(ns).size());
    }
    return out;
}

namespace {

/// The children as they were, since callbacks may re-parent; on the stack for the usual few.
class ChildrenSnapshot {
  public:
    explicit ChildrenSnapshot(const Transform& t) {
        const auto& c = t.children();
        size_ = c.size();
        // Up to 16 children are copied inline; a 17th sends the whole list to the heap.
        if (size_ > kInline) {
            heap_.assign(c.begin(), c.end());
            data_ = heap_.data();
        } else {
            std::copy(c.begin(), c.end(), inline_);
            data_ = inline_;
        }
    }
    Transform* const* begin() const { return data_; }
    Transform* const* end() const { return data_ + size_; }

  private:
    static constexpr size_t kInline = 16;
    Transform* inline_[kInline];
    std::vector<Transform*> heap_;
    Transform** data_;
    size_t size_;
};

}  // namespace

GameObject::GameObject(Scene& scene, std::string n)
    : name(std::move(n)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::IsGone(const Component& c) {
    return c.destroyed_;
}

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    for (SceneService* s : scene_->services()) s->OnLayerChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component& comp = *c;
    comp.owner_ = this;
    components_.push_back(std::move(c));
    ++componentsAttached_;
    scene_->Register(comp);
    if (!activeInHierarchy_) return;
    comp.awoken_ = true;
    comp.Awake();
    // Awake may have disabled or destroyed the component or switched the object off, so the flags
    // are read again.
    if (comp.enabled_ && !comp.onEnabled_ && activeInHierarchy_ && !comp.destroyed_) {
        comp.onEnabled_ = true;
        comp.OnEnable();
        if (comp.onEnabled_ && !comp.started_ && !comp.startQueued_) {
            comp.startQueued_ = true;
            Engine::Get().QueueStart(comp);
        }
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::OnParentChanged() {
    RefreshActive();
}

void GameObject::RefreshActive() {
    const Transform* p = transform_.parent();
    const bool should =
        live_ && activeSelf_ && !destroying_ && (!p || p->gameObject().activeInHierarchy_);
    if (should == activeInHierarchy_) return;
    // The flag changes before any callback runs, so a nested call sees the new state and the
    // children read their parent's current value.
    activeInHierarchy_ = should;
    if (should) {
        Activate();
    } else {
        Deactivate();
    }
}

void GameObject::Activate() {
    // Indexed, with size() read each turn: a callback may add a component, which can reallocate
    // the vector and break iterators.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy_) return;  // a callback switched us off again
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        if (activeInHierarchy_ && c.enabled_ && !c.onEnabled_) {
            c.onEnabled_ = true;
            c.OnEnable();
            // startQueued_ keeps a component toggled off and on before its start from being queued
            // twice.
            if (c.onEnabled_ && !c.started_ && !c.startQueued_) {
                c.startQueued_ = true;
                Engine::Get().QueueStart(c);
            }
        }
    }
    ChildrenSnapshot children(transform_);
    for (Transform* child : children) {
        if (!activeInHierarchy_) return;
        child->gameObject().RefreshActive();
    }
}

void GameObject::Deactivate() {
    RoutineScheduler& scheduler = Engine::Get().scheduler();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.onEnabled_) {
            c.onEnabled_ = false;
            c.OnDisable();
        }
        // This stands outside the test above, so a component that was not enabled loses its
        // routines too.
        scheduler.StopAll(c);
    }
    ChildrenSnapshot children(transform_);
    for (Transform* child : children) child->gameObject().RefreshActive();
}

int GameObject::SendMessage(std::string_view n) const {
    // The empty optional lets a handler tell a call without an argument from one that passes 0.
    return Send(MessageId(n), std::nullopt);
}
int GameObject::SendMessage(std::string_view n, float arg) const {
    return Send(MessageId(n), arg);
}
int GameObject::SendMessage(MessageId id) const {
    return Send(id, std::nullopt);
}
int GameObject::SendMessage(MessageId id, float arg) const {
    return Send(id, arg);
}

int GameObject::Send(MessageId id, std::optional<float> arg) const {
    if (!activeInHierarchy_ || !id.valid()) return 0;
    int answered = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.destroyed_ && c.HandleMessage(id, arg)) ++answered;
    }
    return answered;
}

}  // namespace platform
