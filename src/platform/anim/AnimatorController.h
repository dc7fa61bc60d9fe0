#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace platform {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

/// "trigger", "bool", "float" or "int", for messages.
const char* ParameterTypeName(AnimatorParameterType t);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;  // bools and ints are stored as floats too
};

enum class ConditionMode {
    TriggerSet,  // the trigger is set (and is consumed when the transition fires)
    BoolEquals,
    FloatGreater,
    FloatLess,
    IntEquals,
    IntNotEquals,
};

struct AnimatorCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::TriggerSet;
    float threshold = 0.0f;  // the bool (0 or 1), float or int compared against
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: a state with nothing to play
    float speed = 1.0f;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    /// Normalized state time (1 = one pass of the clip) the source must have reached.
    std::optional<float> exitTime;
    /// Seconds of animator time over which the two states blend; 0 switches at once.
    float duration = 0.0f;
    /// Only for transitions from any state: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;
};

/// States, parameters and transitions, built once (AnimatorControllerBuilder) and shared by
/// every animator that uses it. Read-only after Build.
class AnimatorController {
  public:
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    /// Any-state transitions first, then the rest, each group in the order added.
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }

    /// -1 when missing.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

  private:
    friend class AnimatorControllerBuilder;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::unordered_map<std::string, int> parameterIndex_;
    std::unordered_map<std::string, int> stateIndex_;
    int defaultState_ = 0;
};

/// Builds a controller in code:
///
///     AnimatorControllerBuilder b;
///     b.Trigger("Fire");
///     b.State("Idle", idle);
///     b.State("Shoot", shoot);
///     b.Transition("Idle", "Shoot").WhenTrigger("Fire");
///     b.Transition("Shoot", "Idle").AtExitTime(1.0f).Duration(0.1f);
///     auto controller = b.Build();
///
/// Names are checked in Build: an unknown state or parameter, a condition on a parameter of
/// the wrong type, or a transition with neither a condition nor an exit time throws a
/// ContentError naming it. The first state added is the default unless DefaultState says.
class AnimatorControllerBuilder {
  public:
    class TransitionSpec {
      public:
        TransitionSpec& WhenTrigger(std::string name);
        TransitionSpec& WhenBool(std::string name, bool value);
        TransitionSpec& WhenFloatGreater(std::string name, float threshold);
        TransitionSpec& WhenFloatLess(std::string name, float threshold);
        TransitionSpec& WhenInt(std::string name, int value);
        TransitionSpec& WhenIntNot(std::string name, int value);
        /// Normalized time of the source state (1 = the end of its clip's first pass).
        TransitionSpec& AtExitTime(float normalizedTime = 1.0f);
        /// Seconds of blending; 0 (the default) switches at once.
        TransitionSpec& Duration(float seconds);
        TransitionSpec& ToSelf(bool allowed = true);

      private:
        friend class AnimatorControllerBuilder;
        struct PendingCondition {
            std::string parameter;
            ConditionMode mode;
            float threshold;
        };
        std::string from;  // empty: any state
        std::string to;
        std::vector<PendingCondition> conditions;
        std::optional<float> exitTime;
        float duration = 0.0f;
        bool toSelf = false;
    };

    AnimatorControllerBuilder& Trigger(std::string name);
    AnimatorControllerBuilder& Bool(std::string name, bool initial = false);
    AnimatorControllerBuilder& Float(std::string name, float initial = 0.0f);
    AnimatorControllerBuilder& Int(std::string name, int initial = 0);

    /// `speed` multiplies the clip's playback rate.
    AnimatorControllerBuilder& State(std::string name, std::shared_ptr<const AnimationClip> clip,
                                     float speed = 1.0f);
    AnimatorControllerBuilder& DefaultState(std::string name);

    TransitionSpec& Transition(std::string from, std::string to);
    TransitionSpec& AnyState(std::string to);

    std::shared_ptr<const AnimatorController> Build() const;

  private:
    AnimatorControllerBuilder& AddParameter(std::string name, AnimatorParameterType type,
                                            float initial);

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::deque<TransitionSpec> transitions_;  // a deque keeps returned references valid
    std::string defaultState_;
};

}  // namespace platform
