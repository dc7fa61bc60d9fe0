#include "platform/core/Engine.h"
#include "platform/core/Window.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <exception>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefab.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingLayers.h"

namespace platform {
namespace {

Engine* g_engine = nullptr;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}
// More steps than this in one frame means the game cannot keep up; the rest is dropped.
constexpr int kMaxFixedStepsPerFrame = 64;

}  // namespace

Engine::Engine() {
    assert(!g_engine && "one Engine at a time");
    g_engine = this;
    // Settings are process-wide: nothing one engine changed may leak into the next.
    Time::Reset();
    Application::Reset();
    Debug::SetQuiet(false);
    Physics2D::ResetSettings();
    SortingLayers::Reset();
    Screen::Reset();
    Window::Reset();
    AudioMixer::main().ResetParameters();
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    active_ = std::make_unique<Scene>("");
}

// Services outlive both scenes because Unload calls them, and they go last to first. g_engine is
// cleared at the end, so handlers that run during the teardown can still reach the engine.
Engine::~Engine() {
    if (active_) Unload(*active_);
    active_.reset();
    if (persistent_) Unload(*persistent_);
    persistent_.reset();
    while (!services_.empty()) services_.pop_back();
    g_engine = nullptr;
}

Engine& Engine::Get() {
    assert(g_engine && "no Engine exists");
    return *g_engine;
}

bool Engine::exists() {
    return g_engine != nullptr;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its builder but keeps its place in the order.
    if (!builders_.contains(name)) sceneOrder_.push_back(name);
    builders_[name] = std::move(builder);
}

bool Engine::IsSceneRegistered(const std::string& name) const {
    return builders_.contains(name);
}

// An unknown name throws here, at the caller, not at the frame's end. A later request in the same
// frame replaces this one.
void Engine::LoadScene(const std::string& name) {
    if (!IsSceneRegistered(name)) throw ContentError("scene '" + name + "' is not registered");
    pendingLoad_ = name;
}

void Engine::LoadSceneAsync(const std::string& name) {
    if (!IsSceneRegistered(name)) throw ContentError("scene '" + name + "' is not registered");
    pendingAsync_ = name;
    // Between frames, the coming frame counts as this one.
    asyncFrame_ = inFrame_ ? Time::frameCount : Time::frameCount + 1;
}

void SceneManager::LoadScene(int buildIndex) {
    const auto names = Engine::Get().registeredScenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) {
        throw ContentError("no scene at build index " + std::to_string(buildIndex));
    }
    Engine::Get().LoadScene(names[static_cast<size_t>(buildIndex)]);
}

Scene& Engine::activeScene() {
    return *active_;
}

void Engine::Unload(Scene& scene) {
    // Services hear of the unload while the scene's objects still exist.
    for (auto& s : services_) s->OnSceneUnloading(scene);
    scene.DestroyAllObjects();
}

// The name is looked up before anything is unloaded, so an unknown one leaves the current scene
// standing.
void Engine::LoadSceneNow(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) throw ContentError("scene '" + name + "' is not registered");
    Unload(*active_);
    active_ = std::make_unique<Scene>(name);
    // Queued starts whose components went with the old scene are dropped; those of persistent
    // objects stay queued.
    std::erase_if(pendingStart_, [](const Ref<Component>& c) { return !c; });
    {
        // The inner block closes the scope before services hear OnSceneLoaded, so by then the
        // built objects have been activated.
        ConstructionScope scope;
        it->second(*active_);
    }
    for (auto& s : services_) s->OnSceneLoaded(*active_);
}

// Passing a child moves everything from its root down, and a tree already in the persistent scene
// is left as it is.
void Engine::DontDestroyOnLoad(GameObject& obj) {
    Transform* root = obj.transform().root();
    GameObject& top = root->gameObject();
    if (&top.scene() == persistent_.get()) return;
    // The whole tree moves, parents before children.
    std::vector<GameObject*> tree;
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        tree.push_back(&t->gameObject());
        // Children are pushed in reverse so that the first child is popped first and siblings keep
        // their order in the new scene.
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it)
            stack.push_back(*it);
    }
    Scene& from = top.scene();
    for (GameObject* o : tree) {
        if (auto owned = from.Release(*o)) persistent_->Adopt(std::move(owned));
    }
}

// The active scene comes first, which sets the order of every pass and search that loops over
// this.
std::array<Scene*, 2> Engine::liveScenes() {
    return {active_.get(), persistent_.get()};
}

size_t Engine::liveObjectCount() {
    return active_->objectCount() + persistent_->objectCount();
}

ConstructionScope::ConstructionScope()
    : engine_(Engine::Get()), faultsInFlight_(std::uncaught_exceptions()) {
    engine_.BeginConstruction();
}

ConstructionScope::~ConstructionScope() noexcept(false) {
    // Counts are compared because a scope may itself open during unwinding. Opened at 1 and closed
    // at 1 is a normal end; opened at 0 and closed at 1 means an exception is leaving this scope.
    // In a normal end a fault from waking may propagate, hence noexcept(false).
    if (std::uncaught_exceptions() == faultsInFlight_) {
        engine_.EndConstruction();
        return;
    }
    // Already unwinding: a second fault from waking a half-built tree would end the program.
    try {
        engine_.EndConstruction();
    } catch (...) {
    }
}

void Engine::BeginConstruction() {
    ++constructionDepth_;
}

void Engine::EndConstruction() {
    assert(constructionDepth_ > 0);
    // A scene builder that calls Instantiate is at depth 2; the inner end returns here, and only
    // the outer one wakes objects.
    if (--constructionDepth_ > 0) return;
    std::vector<GameObject*> built;
    // Swapped out because activation can run code that builds more objects, which would change the
    // list during the loop.
    built.swap(constructed_);
    // All are marked live before the first is refreshed, so code run by one finds the others live
    // too.
    for (GameObject* o : built) o->live_ = true;
    for (GameObject* o : built) o->RefreshActive();
}

template <class F>
void Engine::ForEachLiveComponent(F&& f) {
    for (Scene* scene : liveScenes()) {
        auto& list = scene->components_;
        // By index with the size read each time: an update may add components and make the list
        // reallocate. Null slots are skipped.
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (c && c->onEnabled_ && c->started_) f(*c);
        }
    }
}

void Engine::RunStartPass() {
    // A Start may enable or create other components; the loop starts those in this same pass.
    while (!pendingStart_.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStart_);
        for (const Ref<Component>& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared even when the component is switched off by now, so that enabling it later
            // can queue it again.
            c->startQueued_ = false;
            if (c->onEnabled_ && !c->started_) {
                // Set before the call, so that switching off and on inside Start does not queue a
                // second one.
                c->started_ = true;
                c->Start();
            }
        }
    }
}

void Engine::DispatchPhase(FramePhase phase) {
    for (auto& s : services_) s->OnPhase(phase);
    for (Scene* scene : liveScenes()) {
        // By index: a service made during the phase joins the list.
        const auto& services = scene->services();
        for (size_t i = 0; i < services.size(); ++i) services[i]->OnPhase(phase);
    }
}

// Returns only the time spent in FixedUpdate and fixed-step routines; the services' physics work
// is left out.
double Engine::RunPhysicsSteps() {
    using Clock = std::chrono::steady_clock;
    double gameMs = 0.0;
    fixedAccumulator_ += Time::deltaTime;
    int steps = 0;
    // Leftover time carries over: with a step of 0.02, a frame of 0.05 runs 2 steps and keeps
    // about 0.01, and the next such frame runs 3. The small tolerance lets a remainder just short
    // of a step through rounding still count. A step length of zero or less runs nothing.
    while (Time::fixedDeltaTime > 0.0f && fixedAccumulator_ + 1e-9 >= Time::fixedDeltaTime) {
        if (steps++ == kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0;
            break;
        }
        // A copy, so that the time subtracted below matches the step that ran even if game code
        // changes fixedDeltaTime meanwhile.
        const float step = Time::fixedDeltaTime;
        const float frameDelta = Time::deltaTime;
        Time::inFixedTimeStep = true;
        // Game code reading deltaTime during a fixed step sees the step length; the frame's own
        // value returns afterwards.
        Time::deltaTime = step;
        fixedTime_ += step;
        Time::fixedTime = static_cast<float>(fixedTime_);
        const Clock::time_point fixedStart = Clock::now();
        for (Scene* scene : liveScenes()) {
            if (scene) scene->RunFixedUpdate();
        }
        gameMs += MillisecondsSince(fixedStart);
        // Physics services run after FixedUpdate, so they act on what it set in this step, and
        // routines resume after both.
        for (auto& s : services_) s->OnPhysicsStep(step);
        for (Scene* scene : liveScenes()) {
            const auto& services = scene->services();
            for (size_t i = 0; i < services.size(); ++i) services[i]->OnPhysicsStep(step);
        }
        const Clock::time_point routinesStart = Clock::now();
        scheduler_.RunFixedUpdate();
        gameMs += MillisecondsSince(routinesStart);
        Time::deltaTime = frameDelta;
        Time::inFixedTimeStep = false;
        fixedAccumulator_ -= step;
    }
    return gameMs;
}

void Engine::RunFrame(float realDelta) {
    realDelta = std::max(realDelta, 0.0f);
    inFrame_ = true;
    ++Time::frameCount;
    Time::unscaledDeltaTime = realDelta;
    realTime_ += realDelta;
    Time::unscaledTime = static_cast<float>(realTime_);
    const float scale = std::max(Time::timeScale, 0.0f);
    // The cap applies before the scale: a 0.5 s hitch with a cap of 0.1 and a scale of 0.5 gives
    // 0.05. unscaledDeltaTime keeps the full 0.5.
    Time::deltaTime = std::min(realDelta, Time::maximumDeltaTime) * scale;
    gameTime_ += Time::deltaTime;
    Time::time = static_cast<float>(gameTime_);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point frameStart = Clock::now();
    FrameStats::Sample sample;
    DispatchPhase(FramePhase::Input);
    RunStartPass();
    const Clock::time_point physicsStart = Clock::now();
    sample.fixedLogicMs = RunPhysicsSteps();
    // Spans the whole call, so fixedLogicMs is a part of it and not an addition to it.
    sample.physicsMs = MillisecondsSince(physicsStart);
    // Components enabled during the fixed steps get their Start here and so join this frame's
    // Update. Those enabled during Update wait for the next frame.
    RunStartPass();
    ForEachLiveComponent([](Component& c) { c.Update(); });
    scheduler_.RunFramePass();
    DispatchPhase(FramePhase::Animate);
    ForEachLiveComponent([](Component& c) { c.LateUpdate(); });
    DispatchPhase(FramePhase::Particles);
    const Clock::time_point drawStart = Clock::now();
    DispatchPhase(FramePhase::Render);
    sample.drawMs = MillisecondsSince(drawStart);
    scheduler_.RunEndOfFrame();
    DispatchPhase(FramePhase::FrameEnd);
    // Destroys run before a load, so they finish in the scene they were asked in. Compacting comes
    // last, when no pass is walking the lists.
    FlushDestroys();
    LoadPending();
    for (Scene* scene : liveScenes()) scene->Compact();
    inFrame_ = false;
    sample.frameMs = MillisecondsSince(frameStart);
    frameStats_.Add(sample);
}

void Engine::Destroy(GameObject& obj) {
    // Objects already being torn down are ignored. One queued twice is harmless, since the second
    // reference no longer resolves when its turn comes.
    if (obj.destroying_) return;
    pendingDestroyObjects_.emplace_back(&obj);
}

void Engine::Destroy(Component& c) {
    pendingDestroyComponents_.emplace_back(&c);
}

void Engine::DestroyImmediate(GameObject& obj) {
    // Children first in the list, so freeing a parent never leaves a dangling child.
    std::vector<GameObject*> tree;
    std::vector<Transform*> stack{&obj.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        tree.push_back(&t->gameObject());
        for (Transform* c : t->children()) stack.push_back(c);
    }
    // Marked before any handler runs, so a Destroy() call on part of this tree returns at once.
    for (GameObject* o : tree) o->destroying_ = true;
    obj.RefreshActive();
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            if (c->awoken_ && !c->destroyed_) {
                // Set before the call so that a nested teardown cannot run OnDestroy again. A
                // component that never woke gets no OnDestroy, only the mark.
                c->destroyed_ = true;
                c->OnDestroy();
            }
            c->destroyed_ = true;
            scheduler_.StopAll(*c);
        }
    }
    // A surviving parent must not keep a pointer to the freed root.
    obj.transform().DetachFromParent();
    // The list has each parent before its children, so walking it backwards frees children first.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = *it;
        Scene& scene = o->scene();
        for (auto& c : o->components_) scene.Unregister(*c);
        // The children are already freed at this point, so their pointers are dropped without
        // being followed.
        o->transform().children_.clear();
        o->transform().parent_ = nullptr;
        for (auto& slot : scene.objects_) {
            if (slot.get() == o) {
                // The slot is emptied, not erased, so the others keep their positions; dirty_
                // records the gap.
                slot.reset();
                scene.dirty_ = true;
                break;
            }
        }
    }
}

void Engine::FlushDestroys() {
    // Handlers may queue further destroys. Each round swaps the queues out first, and rounds
    // repeat until both are empty.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(pendingDestroyComponents_);
        for (const Ref<Component>& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            // Taken now because the erase below frees the component while its owner is still
            // needed.
            GameObject& owner = c->gameObject();
            if (c->onEnabled_) {
                c->onEnabled_ = false;
                c->OnDisable();
            }
            if (c->awoken_ && !c->destroyed_) c->OnDestroy();
            c->destroyed_ = true;
            scheduler_.StopAll(*c);
            owner.scene().Unregister(*c);
            std::erase_if(owner.components_,
                          [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        std::vector<Ref<GameObject>> objs;
        objs.swap(pendingDestroyObjects_);
        for (const Ref<GameObject>& ref : objs) {
            if (GameObject* o = ref.get()) DestroyImmediate(*o);
        }
    }
}

// At most one load runs per call, and a plain request goes before an async one, which stays
// pending. The request is cleared before loading, so one made by the new scene's own code survives
// until the next frame.
void Engine::LoadPending() {
    if (pendingLoad_) {
        const std::string name = *pendingLoad_;
        pendingLoad_.reset();
        LoadSceneNow(name);
    } else if (pendingAsync_ && Time::frameCount > asyncFrame_) {
        const std::string name = *pendingAsync_;
        pendingAsync_.reset();
        LoadSceneNow(name);
    }
}

void Engine::ApplicationPause(bool paused) {
    Application::isFocused = !paused;
    // Reaches only enabled, started components, whereas ApplicationQuit also reaches switched-off
    // ones as long as they have woken.
    ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
    for (auto& s : services_) s->OnApplicationPause(paused);
}

void Engine::ApplicationQuit() {
    for (Scene* scene : liveScenes()) {
        for (Component* c : scene->components_) {
            if (c && c->awoken_) c->OnApplicationQuit();
        }
    }
    for (auto& s : services_) s->OnApplicationQuit();
}

void Destroy(GameObject& obj) {
    Engine::Get().Destroy(obj);
}
void Destroy(Component& c) {
    Engine::Get().Destroy(c);
}
void DontDestroyOnLoad(GameObject& obj) {
    Engine::Get().DontDestroyOnLoad(obj);
}

GameObject& CreateGameObject(std::string name, Transform* parent) {
    // A child is created in its parent's scene, so one made under a persistent object persists
    // with it.
    Scene& scene = parent ? parent->gameObject().scene() : Engine::Get().activeScene();
    return scene.CreateObject(std::move(name), parent);
}

// Returns the first match among objects active in the hierarchy, looking in the active scene
// before the persistent one; null when there is none.
GameObject* FindWithTag(std::string_view tag) {
    for (Scene* s : Engine::Get().liveScenes()) {
        for (GameObject* o : s->objects()) {
            if (o->activeInHierarchy() && o->tag == tag) return o;
        }
    }
    return nullptr;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* s : Engine::Get().liveScenes()) {
        for (GameObject* o : s->objects()) {
            if (o->activeInHierarchy() && o->tag == tag) out.push_back(o);
        }
    }
    return out;
}

GameObject* FindGameObject(std::string_view name) {
    for (Scene* s : Engine::Get().liveScenes()) {
        for (GameObject* o : s->objects()) {
            if (o->activeInHierarchy() && o->name == name) return o;
        }
    }
    return nullptr;
}

GameObject& Instantiate(const Prefab& prefab, vec3 position, quat rotation, Transform* parent) {
    if (!prefab) throw ContentError("template '" + prefab.name + "' has no factory");
    GameObject* root = nullptr;
    {
        // Position and rotation are set before the scope closes, so the object wakes already in
        // place. Inside an outer construction the waking waits for that one, and the returned
        // object may not be awake yet.
        ConstructionScope scope;
        root = &CreateGameObject(prefab.name, parent);
        prefab.build(*root);
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
    }
    return *root;
}

}  // namespace platform
