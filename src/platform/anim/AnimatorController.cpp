/*
 * Collects parameters, states and transitions by name, then checks them and turns them into a
 * controller that works by index. The chained calls only record what they are given, so a
 * transition may name a state added after it. Build resolves each name and throws ContentError for
 * input that does not fit. The animator can then use the indices and parameter types without
 * testing them again.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/core/Errors.h"

namespace platform {
namespace {

// Gives the parameter type each test needs, which Build compares with the declared type. The last
// return only serves values outside the enum.
AnimatorParameterType TypeFor(ConditionMode mode) {
    switch (mode) {
        case ConditionMode::TriggerSet:
            return AnimatorParameterType::Trigger;
        case ConditionMode::BoolEquals:
            return AnimatorParameterType::Bool;
        case ConditionMode::FloatGreater:
        case ConditionMode::FloatLess:
            return AnimatorParameterType::Float;
        case ConditionMode::IntEquals:
        case ConditionMode::IntNotEquals:
            return AnimatorParameterType::Int;
    }
    return AnimatorParameterType::Bool;
}

}  // namespace

const char* ParameterTypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Trigger:
            return "trigger";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
    }
    return "?";
}

// Returns -1 for an unknown name, which callers must test before using the result as an index.
int AnimatorController::FindParameter(std::string_view name) const {
    auto it = parameterIndex_.find(std::string(name));
    return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindState(std::string_view name) const {
    auto it = stateIndex_.find(std::string(name));
    return it == stateIndex_.end() ? -1 : it->second;
}

using Spec = AnimatorControllerBuilder::TransitionSpec;

Spec& Spec::WhenTrigger(std::string name) {
    // The threshold is a filler here, since the trigger test reads only the parameter's value.
    conditions.push_back({std::move(name), ConditionMode::TriggerSet, 0.0f});
    return *this;
}
Spec& Spec::WhenBool(std::string name, bool value) {
    // Bools are stored as 1 and 0, the same form the animator's values use.
    conditions.push_back({std::move(name), ConditionMode::BoolEquals, value ? 1.0f : 0.0f});
    return *this;
}
Spec& Spec::WhenFloatGreater(std::string name, float threshold) {
    conditions.push_back({std::move(name), ConditionMode::FloatGreater, threshold});
    return *this;
}
Spec& Spec::WhenFloatLess(std::string name, float threshold) {
    conditions.push_back({std::move(name), ConditionMode::FloatLess, threshold});
    return *this;
}
Spec& Spec::WhenInt(std::string name, int value) {
    // Uses the same int to float conversion as Animator::SetInteger, which lets the equality test
    // be exact.
    conditions.push_back({std::move(name), ConditionMode::IntEquals, static_cast<float>(value)});
    return *this;
}
Spec& Spec::WhenIntNot(std::string name, int value) {
    conditions.push_back({std::move(name), ConditionMode::IntNotEquals, static_cast<float>(value)});
    return *this;
}
Spec& Spec::AtExitTime(float normalizedTime) {
    // Counted in clip lengths: 0.9 on a 2 second clip allows the transition from 1.8 seconds on.
    exitTime = normalizedTime;
    return *this;
}
Spec& Spec::Duration(float seconds) {
    // Written as a greater-than test so that NaN becomes 0 along with negative values. A duration
    // of 0 switches without a blend.
    duration = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}
Spec& Spec::ToSelf(bool allowed) {
    toSelf = allowed;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::AddParameter(std::string name,
                                                                   AnimatorParameterType type,
                                                                   float initial) {
    // Duplicates are accepted here and rejected in Build.
    parameters_.push_back({std::move(name), type, initial});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Trigger(std::string name) {
    return AddParameter(std::move(name), AnimatorParameterType::Trigger, 0.0f);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Bool(std::string name, bool initial) {
    return AddParameter(std::move(name), AnimatorParameterType::Bool, initial ? 1.0f : 0.0f);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Float(std::string name, float initial) {
    return AddParameter(std::move(name), AnimatorParameterType::Float, initial);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Int(std::string name, int initial) {
    return AddParameter(std::move(name), AnimatorParameterType::Int, static_cast<float>(initial));
}

AnimatorControllerBuilder& AnimatorControllerBuilder::State(
    std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    states_.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::DefaultState(std::string name) {
    defaultState_ = std::move(name);
    return *this;
}

// The returned reference is to the entry held in transitions_, so the chained calls that follow
// edit the builder's own record. An empty source name stands for any state.
Spec& AnimatorControllerBuilder::Transition(std::string from, std::string to) {
    Spec& s = transitions_.emplace_back();
    s.from = std::move(from);
    s.to = std::move(to);
    return s;
}

Spec& AnimatorControllerBuilder::AnyState(std::string to) {
    return Transition("", std::move(to));
}

// Copies the recorded data and leaves the builder unchanged, so it can be called again for a
// separate controller; the clips themselves are shared. A throw discards the partly filled
// controller.
std::shared_ptr<const AnimatorController> AnimatorControllerBuilder::Build() const {
    auto c = std::make_shared<AnimatorController>();
    if (states_.empty()) throw ContentError("animator controller has no states");
    for (const AnimatorParameter& p : parameters_) {
        // The index is the vector's size before the push below, so name and position match.
        // emplace reports false for a name already present.
        if (!c->parameterIndex_.emplace(p.name, static_cast<int>(c->parameters_.size())).second) {
            throw ContentError("animator parameter '" + p.name + "' is declared twice");
        }
        c->parameters_.push_back(p);
    }
    for (const AnimatorState& s : states_) {
        if (!c->stateIndex_.emplace(s.name, static_cast<int>(c->states_.size())).second) {
            throw ContentError("animator state '" + s.name + "' is declared twice");
        }
        c->states_.push_back(s);
    }
    auto state = [&](const std::string& name) {
        const int i = c->FindState(name);
        if (i < 0) throw ContentError("animator state '" + name + "' does not exist");
        return i;
    };
    // Without a chosen default, the first state added is used.
    c->defaultState_ = defaultState_.empty() ? 0 : state(defaultState_);

    // Any-state transitions are gathered apart because the animator takes the first match. Placing
    // them first gives them priority over those of a named state, and each group keeps the order
    // it was declared in.
    std::vector<AnimatorTransition> any;
    std::vector<AnimatorTransition> fromStates;
    for (const Spec& spec : transitions_) {
        AnimatorTransition t;
        t.from = spec.from.empty() ? AnimatorTransition::kAnyState : state(spec.from);
        t.to = state(spec.to);
        t.exitTime = spec.exitTime;
        t.duration = spec.duration;
        t.canTransitionToSelf = spec.toSelf;
        const std::string label =
            (spec.from.empty() ? "any state" : "'" + spec.from + "'") + " -> '" + spec.to + "'";
        // Such a transition would pass at every test and leave its source state at once.
        if (spec.conditions.empty() && !spec.exitTime) {
            throw ContentError("transition " + label + " has neither a condition nor an exit time");
        }
        for (const Spec::PendingCondition& pc : spec.conditions) {
            const int p = c->FindParameter(pc.parameter);
            if (p < 0) {
                throw ContentError("transition " + label + " uses unknown parameter '" +
                                   pc.parameter + "'");
            }
            const AnimatorParameterType have = c->parameters_[static_cast<size_t>(p)].type;
            // Checking the type here lets the animator read the stored float without asking what
            // it holds. A WhenBool on a float parameter, for instance, throws.
            if (have != TypeFor(pc.mode)) {
                throw ContentError("transition " + label + " tests " + ParameterTypeName(have) +
                                   " '" + pc.parameter + "' as a " +
                                   ParameterTypeName(TypeFor(pc.mode)));
            }
            t.conditions.push_back({p, pc.mode, pc.threshold});
        }
        (t.from == AnimatorTransition::kAnyState ? any : fromStates).push_back(std::move(t));
    }
    c->transitions_ = std::move(any);
    c->transitions_.insert(c->transitions_.end(), fromStates.begin(), fromStates.end());
    return c;
}

}  // namespace platform
