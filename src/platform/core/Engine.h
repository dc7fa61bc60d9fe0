#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/FrameStats.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"

namespace platform {

using SceneBuilder = std::function<void(Scene&)>;

/// The frame loop, the scenes and the engine-wide services. One exists at a time.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool exists();

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool IsSceneRegistered(const std::string& name) const;
    std::vector<std::string> registeredScenes() const { return sceneOrder_; }
    /// Loads at the end of this frame. Throws ContentError for a name never registered.
    void LoadScene(const std::string& name);
    /// Loads at the end of the next frame.
    void LoadSceneAsync(const std::string& name);
    /// Unloads the active scene and builds `name` now (start-up and tests).
    void LoadSceneNow(const std::string& name);
    Scene& activeScene();
    /// The scene of objects kept across loads.
    Scene& persistentScene() { return *persistent_; }
    void DontDestroyOnLoad(GameObject& obj);

    /// Runs one frame of `realDelta` real seconds.
    void RunFrame(float realDelta);

    // Deferred work.
    void Destroy(GameObject& obj);
    void Destroy(Component& c);
    /// Destroys now, with OnDisable and OnDestroy; only outside the frame's callbacks.
    void DestroyImmediate(GameObject& obj);

    /// Lifecycle calls wait until the outermost ConstructionScope ends.
    bool constructing() const { return constructionDepth_ > 0; }

    RoutineScheduler& scheduler() { return scheduler_; }
    double gameTime() const { return gameTime_; }
    double realTime() const { return realTime_; }
    /// What the frames run so far cost in wall-clock time.
    FrameStats& frameStats() { return frameStats_; }

    // Engine-wide services, in the order added.
    template <class T>
    T& AddService(std::unique_ptr<T> s) {
        T& ref = *s;
        services_.emplace_back(std::move(s));
        serviceIndex_[typeid(T)] = &ref;
        return ref;
    }
    template <class T>
    T* FindService() const {
        auto it = serviceIndex_.find(typeid(T));
        return it == serviceIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    void ApplicationPause(bool paused);
    void ApplicationQuit();

    /// Every scene being updated: the active one, then the persistent one.
    std::array<Scene*, 2> liveScenes();
    size_t liveObjectCount();

    void QueueStart(Component& c) { pendingStart_.emplace_back(&c); }

  private:
    friend class Scene;
    friend class ConstructionScope;
    void BeginConstruction();
    void EndConstruction();
    void RunStartPass();
    /// Returns the milliseconds game code took in the steps (FixedUpdate and its routines).
    double RunPhysicsSteps();
    void DispatchPhase(FramePhase phase);
    void FlushDestroys();
    void LoadPending();
    void Unload(Scene& scene);
    template <class F>
    void ForEachLiveComponent(F&& f);

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::unordered_map<std::string, SceneBuilder> builders_;
    std::vector<std::string> sceneOrder_;
    std::optional<std::string> pendingLoad_;
    std::optional<std::string> pendingAsync_;
    int64_t asyncFrame_ = 0;
    bool inFrame_ = false;

    std::vector<std::unique_ptr<EngineService>> services_;
    std::unordered_map<std::type_index, EngineService*> serviceIndex_;

    RoutineScheduler scheduler_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> pendingDestroyObjects_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    std::vector<GameObject*> constructed_;
    int constructionDepth_ = 0;

    double gameTime_ = 0;
    double realTime_ = 0;
    double fixedAccumulator_ = 0;
    double fixedTime_ = 0;
    FrameStats frameStats_;
};

/// Objects created while a scope is open wake together when the outermost one closes, so a
/// builder can wire references before anything runs. A throw inside the scope still closes
/// it: the objects built so far wake, and the first fault goes on up.
class ConstructionScope {
  public:
    ConstructionScope();
    /// Waking may throw (a content fault in an Awake), unless a fault is already on its way.
    ~ConstructionScope() noexcept(false);
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

  private:
    Engine& engine_;
    int faultsInFlight_;
};

// The engine's scene-graph calls, as game code writes them.
void Destroy(GameObject& obj);
void Destroy(Component& c);
void DontDestroyOnLoad(GameObject& obj);
GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
GameObject* FindGameObject(std::string_view name);

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (Scene* s : Engine::Get().liveScenes()) {
        for (Component* c : s->components()) {
            if (!c || !c->gameObject().activeInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
    }
    return out;
}

/// The first component of type T on an active object, or null.
template <class T>
T* FindObjectOfType() {
    for (Scene* s : Engine::Get().liveScenes()) {
        for (Component* c : s->components()) {
            if (!c || !c->gameObject().activeInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
    }
    return nullptr;
}

class SceneManager {
  public:
    static void LoadScene(const std::string& name) { Engine::Get().LoadScene(name); }
    static void LoadSceneAsync(const std::string& name) { Engine::Get().LoadSceneAsync(name); }
    static void LoadScene(int buildIndex);
    static Scene& GetActiveScene() { return Engine::Get().activeScene(); }
};

}  // namespace platform
