#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/MessageTable.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Component;
class Scene;

std::string ReadableTypeName(const std::type_info& t);

/// A node of the scene graph: a name, tag, layer, active flag, transform and components.
class GameObject : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    /// Changing the layer tells the scene's services (physics refilters).
    void SetLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Switching off disables its components and active children and ends their routines.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool isDestroying() const { return destroying_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(*c)) return t;
        }
        return nullptr;
    }

    /// Like GetComponent, but a missing component is a content fault that names both.
    template <class T>
    T& GetRequiredComponent() const {
        if (T* t = GetComponent<T>()) return *t;
        throw ContentError("'" + name + "' has no " + ReadableTypeName(typeid(T)) + " component");
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(*c)) out.push_back(t);
        }
        return out;
    }

    /// This object first, then its children depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Grows whenever any object gains a component: what was known of an object's
    /// components (physics keeps who hears stays) holds while it stands still.
    static uint64_t componentsAttached() { return componentsAttached_; }

    /// Calls operation `name` on every component of this object that answers it.
    /// Returns how many answered; none answering is not an error.
    int SendMessage(std::string_view name) const;
    int SendMessage(std::string_view name, float arg) const;
    /// The same, with the name interned once by the caller: the quick way for hot calls.
    int SendMessage(MessageId id) const;
    int SendMessage(MessageId id, float arg) const;

  private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children()) {
            child->gameObject().CollectInChildren<T>(out, includeInactive);
        }
    }

    static bool IsGone(const Component& c);
    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged();
    /// Brings activeInHierarchy in line with the flags, calling the lifecycle as it changes.
    void RefreshActive();
    void Activate();
    void Deactivate();
    int Send(MessageId id, std::optional<float> arg) const;

    static inline uint64_t componentsAttached_ = 0;
    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool live_ = false;  // false while a builder or factory is still putting it together
    bool destroying_ = false;
};

}  // namespace platform

#include "platform/core/Component.h"
