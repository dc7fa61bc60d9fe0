#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/GameObject.h"

namespace platform {

/// A loaded scene: owns its objects, their components and its services (physics world).
class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    /// A new object at the root (or under `parent`); active, with no components.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    /// This scene's service of type T, made on first use with T(Scene&).
    template <class T>
    T& Service() {
        auto it = services_.find(typeid(T));
        if (it != services_.end()) return static_cast<T&>(*it->second);
        auto s = std::make_unique<T>(*this);
        T& ref = *s;
        serviceOrder_.push_back(s.get());
        services_.emplace(typeid(T), std::move(s));
        return ref;
    }
    template <class T>
    T* FindService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    const std::vector<SceneService*>& services() const { return serviceOrder_; }

    /// Every object of the scene, roots and children, in creation order.
    std::vector<GameObject*> objects() const;
    std::vector<GameObject*> rootObjects() const;
    size_t objectCount() const;
    /// Components in the order they were added, holes removed at the end of each frame.
    const std::vector<Component*>& components() const { return components_; }
    /// Grows whenever an object moves from one scene to another: who belongs where holds
    /// while it stands still.
    static uint64_t objectsMoved() { return objectsMoved_; }

  private:
    friend class Engine;
    friend class GameObject;

    void Register(Component& c);
    void Unregister(Component& c);
    void Compact();
    /// Calls FixedUpdate on its live components whose class may have one, in the order
    /// they were added; a class found to have none is not visited again.
    void RunFixedUpdate();
    void Adopt(std::unique_ptr<GameObject> obj);
    std::unique_ptr<GameObject> Release(GameObject& obj);
    void DestroyAllObjects();

    static inline uint64_t objectsMoved_ = 0;
    // A class's lack of FixedUpdate holds for every instance, in every scene.
    static inline std::unordered_set<std::type_index> classesWithoutFixedUpdate_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> fixedComponents_;  // those whose class may have a FixedUpdate
    uint64_t fixedPrunedAt_ = 0;               // classesWithoutFixedUpdate_ size then
    std::unordered_map<std::type_index, std::unique_ptr<SceneService>> services_;
    std::vector<SceneService*> serviceOrder_;
    bool dirty_ = false;
};

}  // namespace platform
