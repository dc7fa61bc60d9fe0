#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/MessageTable.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
struct RoutineRecord;
struct InvokeRecord;

/// A behaviour attached to a game object. The engine calls the virtual
/// lifecycle operations at the moments the frame order gives.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    /// Switching a component on or off calls OnEnable / OnDisable when its object is active.
    void SetEnabled(bool on);
    /// Enabled, awake and on an object active in the hierarchy.
    bool isActiveAndEnabled() const { return onEnabled_; }

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // The base marks the class as having none, so the fixed step stops visiting its kind
    // (an override never calls it).
    virtual void FixedUpdate() { deafTo_ |= kDeafFixedUpdate; }
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    // The base stays mark the class as deaf to them, so later stays skip it.
    virtual void OnCollisionStay2D(const Collision2D&) { deafTo_ |= kDeafCollisionStay; }
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) { deafTo_ |= kDeafTriggerStay; }
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    /// Registers the operations this class answers by name. Override and call the base.
    virtual void Messages(MessageTable&) {}
    const MessageTable& messageTable() const { return table_ ? *table_ : LoadMessageTable(); }
    /// Calls this component's operation `name`; false when it does not answer.
    bool HandleMessage(std::string_view name, std::optional<float> arg);
    bool HandleMessage(MessageId id, std::optional<float> arg) {
        // Most components of an object answer nothing sent to it: that test stays inline.
        const MessageTable::Handler* h = id.valid() ? messageTable().find(id) : nullptr;
        return h && CallHandler(*h, id, arg);
    }

    // Timed routines: belong to this component's object and end when it is switched off.
    /// Runs the routine's first part at once, up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Calls operation `name` on this component after `delay` game seconds.
    void Invoke(std::string_view name, float delay);
    void InvokeRepeating(std::string_view name, float delay, float rate);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Shortcuts to the object.
    template <class T>
    T* GetComponent() const;
    void SendMessage(std::string_view name) const;
    void SendMessage(std::string_view name, float arg) const;
    void SendMessage(MessageId id) const;
    void SendMessage(MessageId id, float arg) const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    /// False once a stay reached the base's empty answer (engine use: stays skip it).
    bool hearsCollisionStay() const { return !(deafTo_ & kDeafCollisionStay); }
    bool hearsTriggerStay() const { return !(deafTo_ & kDeafTriggerStay); }

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

  private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;

    static constexpr uint8_t kDeafCollisionStay = 1;
    static constexpr uint8_t kDeafTriggerStay = 2;
    static constexpr uint8_t kDeafFixedUpdate = 4;

    GameObject* owner_ = nullptr;
    const MessageTable& LoadMessageTable() const;
    bool CallHandler(const MessageTable::Handler& h, MessageId id, std::optional<float> arg);

    mutable const MessageTable* table_ = nullptr;  // its class's, once looked up
    uint8_t deafTo_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnabled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    // Its live routines and pending calls, so switching off touches only its own.
    RoutineRecord* firstRoutine_ = nullptr;
    RoutineRecord* lastRoutine_ = nullptr;
    InvokeRecord* firstInvoke_ = nullptr;
    size_t sceneIndex_ = 0;
    size_t fixedIndex_ = 0;  // in its scene's list of those the fixed step visits
    friend class RoutineScheduler;
};

}  // namespace platform

#include "platform/core/GameObject.h"

namespace platform {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
}  // namespace platform
