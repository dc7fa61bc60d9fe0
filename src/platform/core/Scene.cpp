/*
 * Owns a scene's game objects and keeps flat lists of their components, one of which drives
 * FixedUpdate. Taking something out leaves a null slot and sets dirty_, so loops in progress keep
 * their positions; Compact later closes the gaps and renumbers the components. Classes flagged as
 * deaf to FixedUpdate are remembered and left out of its list. Release and Adopt together carry an
 * object from one scene to another.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    DestroyAllObjects();
    // Services (the physics world) go after the objects that use them.
    serviceOrder_.clear();
    services_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    objects_.push_back(std::move(obj));
    if (parent) ref.transform().SetParent(parent, false);
    Engine& engine = Engine::Get();
    if (engine.constructing()) {
        // Queued with the engine instead of going live, so nothing in a half-built tree is
        // activated.
        engine.constructed_.push_back(&ref);
    } else {
        ref.live_ = true;
        ref.RefreshActive();
    }
    return ref;
}

void Scene::Register(Component& c) {
    // The stored position lets Unregister reach the slot without a search.
    c.sceneIndex_ = components_.size();
    components_.push_back(&c);
    if (classesWithoutFixedUpdate_.contains(typeid(c))) return;
    c.fixedIndex_ = fixedComponents_.size();
    fixedComponents_.push_back(&c);
}

void Scene::Unregister(Component& c) {
    if (c.sceneIndex_ < components_.size() && components_[c.sceneIndex_] == &c) {
        components_[c.sceneIndex_] = nullptr;
        dirty_ = true;
    }
    // A component that Register kept out of this list has no slot here, so the pointer check stops
    // a leftover index from clearing someone else's.
    if (c.fixedIndex_ < fixedComponents_.size() && fixedComponents_[c.fixedIndex_] == &c) {
        fixedComponents_[c.fixedIndex_] = nullptr;
        dirty_ = true;
    }
}

void Scene::RunFixedUpdate() {
    // Classes learnt elsewhere since the last look: their switched-off members go too.
    if (fixedPrunedAt_ != classesWithoutFixedUpdate_.size()) {
        // Comparing sizes is enough as long as the set only gains classes.
        fixedPrunedAt_ = classesWithoutFixedUpdate_.size();
        for (Component*& c : fixedComponents_) {
            if (c && classesWithoutFixedUpdate_.contains(typeid(*c))) {
                c = nullptr;
                dirty_ = true;
            }
        }
    }
    // By index: a FixedUpdate may add components, which join the list.
    for (size_t i = 0; i < fixedComponents_.size(); ++i) {
        Component* c = fixedComponents_[i];
        // Switched-off or unstarted components keep their slot and are asked again next step.
        if (!c || !c->onEnabled_ || !c->started_) continue;
        c->FixedUpdate();
        // The call may have destroyed it: the slot says whether it is still here.
        if (fixedComponents_[i] != c || !(c->deafTo_ & Component::kDeafFixedUpdate)) continue;
        // Other components of this class are dropped by the size check at the start of the next
        // step.
        classesWithoutFixedUpdate_.insert(typeid(*c));
        fixedComponents_[i] = nullptr;
        dirty_ = true;
    }
}

// Must not run inside the FixedUpdate loop, where closing gaps would shift components under its
// index.
void Scene::Compact() {
    if (!dirty_) return;
    dirty_ = false;
    std::erase(components_, nullptr);
    // Stored positions follow the shift: in A, null, B the last one moves from 2 to 1.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
    std::erase(fixedComponents_, nullptr);
    for (size_t i = 0; i < fixedComponents_.size(); ++i) fixedComponents_[i]->fixedIndex_ = i;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
}

std::vector<GameObject*> Scene::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_) {
        if (o) out.push_back(o.get());
    }
    return out;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o && !o->transform().parent()) out.push_back(o.get());
    }
    return out;
}

size_t Scene::objectCount() const {
    return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(),
                                             [](const auto& o) { return o != nullptr; }));
}

// Takes over one object, which must not be null, and gives its components new positions in this
// scene's lists.
void Scene::Adopt(std::unique_ptr<GameObject> obj) {
    obj->scene_ = this;
    ++objectsMoved_;
    for (auto& c : obj->components_) Register(*c);
    objects_.push_back(std::move(obj));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& obj) {
    for (auto& slot : objects_) {
        if (slot.get() == &obj) {
            // Has to happen while the positions still refer to this scene, since Adopt overwrites
            // them.
            for (auto& c : obj.components_) Unregister(*c);
            dirty_ = true;
            // The emptied slot stays as a null until Compact, which is why the other walks test
            // for it.
            return std::move(slot);
        }
    }
    return nullptr;
}

// Works in separate sweeps over all objects: mark, disable, notify, release handles, free. Code
// run by OnDisable or OnDestroy can therefore still reach the scene's other objects through a Ref.
void Scene::DestroyAllObjects() {
    if (objects_.empty()) return;
    // The engine may be gone before the scene is, and then there is no scheduler to call.
    RoutineScheduler* scheduler = Engine::exists() ? &Engine::Get().scheduler() : nullptr;
    for (auto& o : objects_) {
        if (o) o->destroying_ = true;
    }
    for (auto& o : objects_) {
        if (o && !o->transform().parent()) o->RefreshActive();  // OnDisable down each tree
    }
    for (auto& o : objects_) {
        if (!o) continue;
        for (auto& c : o->components_) {
            // Components that never woke get no OnDestroy, and setting the flag first keeps it to
            // a single call.
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
            // Routine and invoke records hold plain pointers to their owner, so they must be
            // stopped before it is freed.
            if (scheduler) scheduler->StopAll(*c);
        }
    }
    for (auto& o : objects_) {
        if (!o) continue;
        for (auto& c : o->components_) c->ReleaseHandle();
        o->transform().ReleaseHandle();
        o->ReleaseHandle();
    }
    components_.clear();
    // Children point at parents; drop the links before freeing in any order.
    for (auto& o : objects_) {
        if (o) {
            o->transform().parent_ = nullptr;
            o->transform().children_.clear();
        }
    }
    objects_.clear();
}

}  // namespace platform
