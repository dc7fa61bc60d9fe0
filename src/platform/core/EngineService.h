#pragma once

namespace platform {

class Scene;
class GameObject;

/// Points in the frame where services do their work, in frame order.
enum class FramePhase {
    Input,      // before any game code: poll events, update touches and keys
    Animate,    // after Update and the due routines: animators and their events
    Particles,  // after LateUpdate
    Render,     // cameras, screen effects, UI
    FrameEnd,   // after end-of-frame waits, before deferred destroys: flush saves
};

/// An engine-wide service (backend, audio device, save store). Owned by the Engine.
class EngineService {
  public:
    virtual ~EngineService() = default;
    virtual void OnPhase(FramePhase) {}
    /// One physics step of `dt` game seconds, after every FixedUpdate of the step.
    virtual void OnPhysicsStep(float /*dt*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    /// After a scene's builder ran and its objects woke up.
    virtual void OnSceneLoaded(Scene&) {}
    /// Before a scene's objects are destroyed.
    virtual void OnSceneUnloading(Scene&) {}
};

/// A service that belongs to one scene (its physics world, say) and dies with it.
class SceneService {
  public:
    virtual ~SceneService() = default;
    virtual void OnPhase(FramePhase) {}
    virtual void OnPhysicsStep(float /*dt*/) {}
    virtual void OnLayerChanged(GameObject&) {}
};

}  // namespace platform
