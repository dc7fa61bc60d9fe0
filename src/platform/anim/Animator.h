#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class AnimatedTarget;

enum class AnimatorUpdateMode {
    Normal,        // game time: stops at time scale 0
    UnscaledTime,  // real time: runs in pause menus
};

struct AnimatorStateInfo {
    std::string name;
    /// State time over clip length; grows past 1 (a looping clip's third pass reads 2.x).
    float normalizedTime = 0.0f;
    /// Seconds of the state's clip (0 without one).
    float length = 0.0f;
    bool loop = false;

    bool IsName(std::string_view n) const { return name == n; }
};

/// Plays an AnimatorController on its object. The scene's AnimatorSystem advances every
/// enabled animator once a frame in the Animate phase (after Update and the due routines):
/// it takes at most one transition, advances the state, fires the clip events the state time
/// passed, and writes the sampled values. While a transition blends (a duration above 0) no
/// other transition is taken, the outgoing state fires no events and the incoming one does;
/// step properties (sprite, active flag) switch at the start of the blend.
///
/// Switched off (object inactive or animator disabled) it does nothing, and switched on again
/// it resumes the state, time and parameters it had; unlike engines that rebuild an animator
/// on enable, nothing is reset (pooled objects that must restart call Play).
class Animator : public Component {
  public:
    Animator();
    ~Animator() override;

    /// Sets the parameters to their defaults and enters the default state; its events at
    /// time 0 fire on the next update.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    /// Multiplies every state's playback rate; negative counts as 0.
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Parameters. An unknown name or a parameter of another type logs a warning.
    /// Stays set until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    /// Jumps to `state` at once (no blending) at `normalizedTime`; from 0 its events at time 0
    /// fire on the next update.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    bool HasState(std::string_view state) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    bool IsInTransition() const { return fromState_ >= 0; }

    /// Advances by `seconds` of this animator's time base (before `speed`). The scene's
    /// AnimatorSystem calls it; tests may too.
    void Tick(float seconds);
    /// Finds the objects the clips name again (after children were added or renamed).
    void Rebind();

    void OnEnable() override;

  private:
    friend class AnimatorSystem;

    struct TrackBinding {
        Ref<GameObject> object;
        Ref<Component> target;  // the AnimatedTarget that answered, once one has
        AnimatedTarget* targetPtr = nullptr;
        bool missingTarget = false;  // warned once; searched again after Rebind
    };
    struct ClipPlayback {
        int state = -1;
        double time = 0.0;  // seconds of clip time since the state was entered
        std::vector<TrackBinding> bindings;
        bool bound = false;  // bindings are found at the first write, once children exist
    };

    int Param(std::string_view name, AnimatorParameterType type) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool TryTransition();
    void EnterState(int state, double time);
    const AnimationClip* ClipOf(int state) const;
    float NormalizedTime() const;
    void Bind(ClipPlayback& p);
    /// Fires the events with clip time in (from, to]; false when an event changed the state
    /// or switched the animator off.
    bool FireEvents(double from, double to);
    bool StopAt(double time, uint64_t serial);
    bool FireEntryEvents();
    bool Fire(const AnimationEvent& e, uint64_t serial);
    void Apply(ClipPlayback& p, float weight);
    bool WithTarget(TrackBinding& b, const std::string& clipName, const std::string& path,
                    const std::string& field, const auto& set);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;  // one per parameter; triggers and bools as 0 / 1
    ClipPlayback current_;
    ClipPlayback from_;  // the state blended out of, while fromState_ >= 0
    int fromState_ = -1;
    float blendElapsed_ = 0.0f;
    float blendDuration_ = 0.0f;
    uint64_t serial_ = 0;  // grows on every state entry
    bool entryPending_ = false;
    bool listed_ = false;  // held by an AnimatorSystem
};

}  // namespace platform
