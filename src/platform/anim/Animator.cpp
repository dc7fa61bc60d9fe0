/*
 * Runs an animator through its controller's states and writes the sampled clip values to the
 * objects. An update fires pending entry events, takes at most one transition, moves the clocks,
 * fires the events passed and then applies the outgoing and incoming clips. Event handlers can
 * call back into the animator, so serial_ tells the running update that a state was entered under
 * it. Parameters live in values_ as floats, at the same indices as in the controller. Objects are
 * looked up at the first write after a state is entered and kept as bindings.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatedTarget.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace platform {
namespace {

// A frame spanning more passes of a looping clip than this fires only the last ones' events:
// a stall must not replay thousands of passes.
constexpr int kMaxEventLoopsPerUpdate = 64;

bool IsColor(AnimatedProperty p) {
    return p >= AnimatedProperty::ColorR && p <= AnimatedProperty::ColorA;
}

float Blend(float current, float sampled, float weight) {
    // At full weight the sampled value is returned untouched, so the tests for a changed value
    // compare without rounding. Going from 2 to 6 at weight 0.25 gives 3.
    return weight >= 1.0f ? sampled : current + (sampled - current) * weight;
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::OnEnable() {
    if (!listed_) gameObject().scene().Service<AnimatorSystem>().Add(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Old values and playbacks go before the null test, so a null controller leaves the animator
    // with state -1 and Tick does nothing.
    values_.clear();
    fromState_ = -1;
    from_ = {};
    current_ = {};
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
    EnterState(controller_->defaultState(), 0.0);
    // This must follow EnterState, which clears the flag.
    entryPending_ = true;
}

// Turns a name into an index into values_, or -1 after a warning when the name is unknown or the
// type differs. Setters then do nothing, and getters return false or 0.
int Animator::Param(std::string_view name, AnimatorParameterType type) const {
    const int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0) {
        Debug::LogWarning("animator on '" + gameObject().name + "' has no parameter '" +
                          std::string(name) + "'");
        return -1;
    }
    const AnimatorParameterType have = controller_->parameters()[static_cast<size_t>(i)].type;
    if (have != type) {
        Debug::LogWarning("animator parameter '" + std::string(name) + "' on '" +
                          gameObject().name + "' is a " + ParameterTypeName(have) + ", not a " +
                          ParameterTypeName(type));
        return -1;
    }
    return i;
}

void Animator::SetTrigger(std::string_view name) {
    if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) values_[size_t(i)] = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) values_[size_t(i)] = 0.0f;
}
bool Animator::GetTrigger(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Trigger);
    return i >= 0 && values_[size_t(i)] != 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Param(name, AnimatorParameterType::Bool); i >= 0) {
        values_[size_t(i)] = value ? 1.0f : 0.0f;
    }
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[size_t(i)] != 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Param(name, AnimatorParameterType::Float); i >= 0) values_[size_t(i)] = value;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[size_t(i)] : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Param(name, AnimatorParameterType::Int); i >= 0) {
        // Integers share the float array, so they are exact up to 16777216 in magnitude.
        values_[size_t(i)] = static_cast<float>(value);
    }
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[size_t(i)]) : 0;
}

bool Animator::HasState(std::string_view state) const {
    return controller_ && controller_->FindState(state) >= 0;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int i = controller_ ? controller_->FindState(state) : -1;
    if (i < 0) {
        Debug::LogWarning("animator on '" + gameObject().name + "' has no state '" +
                          std::string(state) + "'");
        return;
    }
    // Dropping the outgoing state ends a running blend, so the next update may take a transition
    // again.
    fromState_ = -1;
    from_ = {};
    const AnimationClip* clip = ClipOf(i);
    // Starting at 1.5 on a 2 second clip gives 3 seconds of state time, which is the middle of the
    // second pass if the clip loops. A state without a clip starts at 0.
    const double t = clip ? std::max(normalizedTime, 0.0f) * double(clip->length()) : 0.0;
    EnterState(i, t);
    // Set after EnterState, which clears it. A start later than 0 has already passed the events at
    // time 0, so they are not queued.
    entryPending_ = t <= 0.0;
}

// Null means no controller, no state, or a state that has no clip; callers treat the three alike.
const AnimationClip* Animator::ClipOf(int state) const {
    if (!controller_ || state < 0) return nullptr;
    return controller_->states()[static_cast<size_t>(state)].clip.get();
}

float Animator::NormalizedTime() const {
    const AnimationClip* clip = ClipOf(current_.state);
    if (!clip || clip->length() <= 0.0f) return 1.0f;  // nothing to play: over at once
    // The time is not wrapped, so an exit time of 2.5 on a looping clip means halfway through the
    // third pass.
    return static_cast<float>(current_.time / clip->length());
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    if (!controller_ || current_.state < 0) return info;
    info.name = controller_->states()[static_cast<size_t>(current_.state)].name;
    info.normalizedTime = NormalizedTime();
    if (const AnimationClip* clip = ClipOf(current_.state)) {
        info.length = clip->length();
        info.loop = clip->loop();
    }
    return info;
}

// All conditions must hold. An empty list holds too, which is how a transition with only an exit
// time passes.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const float v = values_[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::TriggerSet:
                ok = v != 0.0f;
                break;
            case ConditionMode::BoolEquals:
                ok = (v != 0.0f) == (c.threshold != 0.0f);
                break;
            case ConditionMode::FloatGreater:
                ok = v > c.threshold;
                break;
            case ConditionMode::FloatLess:
                ok = v < c.threshold;
                break;
            case ConditionMode::IntEquals:
                // Both sides were converted from int to float in the same way, so equal integers
                // compare equal.
                ok = v == c.threshold;
                break;
            case ConditionMode::IntNotEquals:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes the first transition that passes, so the controller's order is the priority. Tick calls
// this only while no blend is running.
bool Animator::TryTransition() {
    for (const AnimatorTransition& t : controller_->transitions()) {
        if (t.from != AnimatorTransition::kAnyState && t.from != current_.state) continue;
        // Without this test, an any-state transition on a bool that stays true would restart its
        // own target at every update. A transition whose named source equals its target is not
        // held back here.
        if (t.from == AnimatorTransition::kAnyState && t.to == current_.state &&
            !t.canTransitionToSelf) {
            continue;
        }
        if (t.exitTime && NormalizedTime() < *t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        // Triggers are used up only once the whole transition passes; one whose other conditions
        // fail leaves them set for later.
        for (const AnimatorCondition& c : t.conditions) {
            if (c.mode == ConditionMode::TriggerSet) values_[static_cast<size_t>(c.parameter)] = 0;
        }
        if (t.duration > 0.0f) {
            // The playback has to move out before EnterState overwrites it. Its bindings go with
            // it, so the outgoing clip needs no new lookup.
            from_ = std::move(current_);
            fromState_ = from_.state;
            blendElapsed_ = 0.0f;
            blendDuration_ = t.duration;
        }
        EnterState(t.to, 0.0);
        return true;
    }
    return false;
}

// Every entry raises serial_, even into the same state, so event loops can tell a restart from no
// change. Clearing bound makes the next Apply look up the new clip's objects. Callers that want
// entry events on the next update set entryPending_ afterwards.
void Animator::EnterState(int state, double time) {
    current_.state = state;
    current_.time = time;
    ++serial_;
    entryPending_ = false;
    current_.bound = false;
}

// Only marks the bindings stale. The next Apply builds them afresh, which also forgets targets
// noted as missing.
void Animator::Rebind() {
    current_.bound = false;
    from_.bound = false;
}

// Creates one binding per track: curves, then sprites, then active flags. Apply walks the tracks
// with a running index, so both must keep this order. A missing child still gets a binding, with a
// null object, so that later tracks keep their places.
void Animator::Bind(ClipPlayback& p) {
    p.bound = true;
    p.bindings.clear();
    const AnimationClip* clip = ClipOf(p.state);
    if (!clip) return;
    auto resolve = [&](const std::string& path) -> Ref<GameObject> {
        if (path.empty()) return &gameObject();
        if (Transform* t = transform().Find(path)) return &t->gameObject();
        Debug::LogWarning("clip '" + clip->name() + "' on '" + gameObject().name +
                          "' animates missing child '" + path + "'");
        return nullptr;
    };
    auto add = [&](const std::string& path) {
        TrackBinding b;
        b.object = resolve(path);
        p.bindings.push_back(std::move(b));
    };
    for (const CurveTrack& t : clip->curves()) add(t.path);
    for (const SpriteTrack& t : clip->sprites()) add(t.path);
    for (const ActiveTrack& t : clip->actives()) add(t.path);
}

bool Animator::Fire(const AnimationEvent& e, uint64_t serial) {
    if (e.argument) {
        gameObject().SendMessage(e.function, *e.argument);
    } else {
        gameObject().SendMessage(e.function);
    }
    // A changed serial means the handler entered a state. Comparing state indices would miss a
    // handler that restarts the current one.
    return serial == serial_ && isActiveAndEnabled();
}

// Fires the events at time 0, which FireEvents cannot reach on entry because its range leaves out
// the lower bound. The loop can stop at the first later event since events are sorted.
bool Animator::FireEntryEvents() {
    const AnimationClip* clip = ClipOf(current_.state);
    if (!clip) return true;
    const uint64_t serial = serial_;
    for (const AnimationEvent& e : clip->events()) {
        if (e.time > 0.0f) break;
        if (!Fire(e, serial)) return false;
    }
    return true;
}

// If the handler entered a state, that state's new time must stand. Otherwise the clock goes back
// to the event: when an update from 0.9 to 1.2 is cut off at 1.0, the next one starts from 1.0 and
// does not repeat that event. The result is always false so callers can return it directly.
bool Animator::StopAt(double time, uint64_t serial) {
    // Switched off by an event: resume from that event, so the later ones still fire.
    if (serial == serial_) current_.time = time;
    return false;
}

bool Animator::FireEvents(double from, double to) {
    const AnimationClip* clip = ClipOf(current_.state);
    if (!clip || clip->events().empty() || to <= from) return true;
    const double len = clip->length();
    const uint64_t serial = serial_;
    if (!clip->loop() || len <= 0.0) {
        // Clamping both ends lets an event at the end fire once. On a 1 second clip, 0.9 to 1.3
        // becomes 0.9 to 1.0, and after that the range is empty.
        const double a = std::min(from, len);
        const double b = std::min(to, len);
        for (const AnimationEvent& e : clip->events()) {
            if (e.time > a && e.time <= b && !Fire(e, serial)) return StopAt(e.time, serial);
        }
        return true;
    }
    // Counts passes from state entry. With an event at 0.25 on a 2 second loop, going from 1.9 to
    // 4.3 visits passes 0 to 2 and fires at 2.25 and 4.25.
    const auto first = static_cast<int64_t>(std::floor(from / len));
    const auto last = static_cast<int64_t>(std::floor(to / len));
    for (int64_t k = std::max(first, last - kMaxEventLoopsPerUpdate); k <= last; ++k) {
        for (const AnimationEvent& e : clip->events()) {
            const double at = double(k) * len + e.time;
            if (at > from && at <= to && !Fire(e, serial)) return StopAt(at, serial);
        }
    }
    return true;
}

void Animator::Tick(float seconds) {
    if (!controller_ || !isActiveAndEnabled()) return;
    // An event may swap the controller; keep this one alive until the update is done.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    if (entryPending_) {
        // Cleared before firing, so that a handler calling Play can set it again for the next
        // update.
        entryPending_ = false;
        if (!FireEntryEvents()) return;
    }
    // Transitions are judged on the time reached by the previous update, before the clocks move.
    // The state entered here then advances by this update's full step.
    if (fromState_ < 0) {
        if (TryTransition() && !FireEntryEvents()) return;
    }
    // A negative step or speed counts as 0, so time never runs backwards. With a step of 0,
    // transitions are still tested and values still written.
    const float step = std::max(seconds * std::max(speed, 0.0f), 0.0f);
    if (fromState_ >= 0) {
        const float fromSpeed = controller_->states()[size_t(fromState_)].speed;
        from_.time += double(step) * std::max(fromSpeed, 0.0f);
        // The blend follows the animator's speed but not the state's: at speed 2, an update of 0.1
        // seconds adds 0.2.
        blendElapsed_ += step;
        // Ending the blend before the writes keeps the weight used below under 1.
        if (blendElapsed_ >= blendDuration_) {
            fromState_ = -1;
            from_ = {};
        }
    }
    const float stateSpeed = controller_->states()[size_t(current_.state)].speed;
    const double before = current_.time;
    current_.time += double(step) * std::max(stateSpeed, 0.0f);
    // Events come before the writes. If a handler changed the state or switched the animator off,
    // nothing is written in this update.
    if (!FireEvents(before, current_.time)) return;
    if (fromState_ >= 0) {
        // The outgoing clip is written in full and the incoming one is blended over that result,
        // so the order matters. A property only the incoming clip drives blends from the value the
        // object holds at that moment.
        Apply(from_, 1.0f);
        Apply(current_, blendElapsed_ / blendDuration_);
    } else {
        Apply(current_, 1.0f);
    }
}

// Hands the value to a component of the bound object that accepts it. The one that accepted last
// time is tried first; if it is gone or refuses, the components are searched in order and the
// first to accept is kept. When none does, missingTarget stops further searches and warnings until
// the bindings are rebuilt.
bool Animator::WithTarget(TrackBinding& b, const std::string& clipName, const std::string& path,
                          const std::string& field, const auto& set) {
    if (b.targetPtr && b.target && set(*b.targetPtr)) return true;
    b.targetPtr = nullptr;
    if (b.missingTarget) return false;
    for (const auto& c : b.object->components()) {
        auto* t = dynamic_cast<AnimatedTarget*>(c.get());
        if (t && set(*t)) {
            b.target = c.get();
            b.targetPtr = t;
            return true;
        }
    }
    b.missingTarget = true;
    Debug::LogWarning("clip '" + clipName + "': nothing on '" + (path.empty() ? "." : path) +
                      "' of '" + gameObject().name + "' takes '" + field + "'");
    return false;
}

void Animator::Apply(ClipPlayback& p, float weight) {
    const AnimationClip* clip = ClipOf(p.state);
    if (!clip) return;
    if (!p.bound) Bind(p);
    // p.time keeps growing on a looping clip; only the sampling time is wrapped.
    const float t = clip->SampleTime(static_cast<float>(p.time));
    size_t i = 0;
    for (const CurveTrack& track : clip->curves()) {
        // The index must advance before the null test, or every later track would use the wrong
        // binding.
        TrackBinding& b = p.bindings[i++];
        GameObject* obj = b.object.get();
        if (!obj) continue;
        const float v = track.curve.Evaluate(t);
        Transform& tr = obj->transform();
        switch (track.property) {
            case AnimatedProperty::PositionX:
            case AnimatedProperty::PositionY:
            case AnimatedProperty::PositionZ: {
                vec3 pos = tr.localPosition();
                // The axis is the distance from PositionX, so X, Y and Z must stay adjacent in the
                // enum.
                const int axis = int(track.property) - int(AnimatedProperty::PositionX);
                const float next = Blend(pos[axis], v, weight);
                if (pos[axis] != next) {
                    pos[axis] = next;
                    tr.SetLocalPosition(pos);
                }
                break;
            }
            case AnimatedProperty::RotationZ: {
                const float now = tr.localEulerZ();
                // Angles go through DeltaAngle, both here and in the change test below, instead of
                // the plain difference that Blend takes.
                const float next = weight >= 1.0f ? v : now + DeltaAngle(now, v) * weight;
                // Only real changes touch the transform (physics pushes touched bodies).
                if (std::fabs(DeltaAngle(now, next)) > 1e-4f) tr.SetLocalEulerZ(next);
                break;
            }
            case AnimatedProperty::ScaleX:
            case AnimatedProperty::ScaleY: {
                vec3 s = tr.localScale();
                const int axis = track.property == AnimatedProperty::ScaleX ? 0 : 1;
                const float next = Blend(s[axis], v, weight);
                if (s[axis] != next) {
                    s[axis] = next;
                    tr.SetLocalScale(s);
                }
                break;
            }
            case AnimatedProperty::Float: {
                auto set = [&](AnimatedTarget& target) {
                    // Starting from v means that a target which leaves it unset receives the
                    // sampled value itself. At full weight the old value is not needed.
                    float now = v;
                    if (weight < 1.0f) target.GetAnimatedFloat(track.field, now);
                    return target.SetAnimatedFloat(track.field, Blend(now, v, weight));
                };
                WithTarget(b, clip->name(), track.path, track.field, set);
                break;
            }
            default: {
                if (!IsColor(track.property)) break;
                const int channel = int(track.property) - int(AnimatedProperty::ColorR);
                auto set = [&](AnimatedTarget& target) {
                    // The setter takes a whole colour while a track drives one channel, so the
                    // current colour is read even at full weight to keep the other three.
                    vec4 c(1.0f);
                    target.GetAnimatedColor(track.field, c);
                    c[channel] = Blend(c[channel], v, weight);
                    return target.SetAnimatedColor(track.field, c);
                };
                WithTarget(b, clip->name(), track.path, track.field, set);
                break;
            }
        }
    }
    for (const SpriteTrack& track : clip->sprites()) {
        TrackBinding& b = p.bindings[i++];
        if (!b.object) continue;
        const std::string* key = EvaluateStep(track.keys, t);
        if (!key) continue;
        // Weight plays no part for step tracks. During a blend the incoming clip is applied
        // second, so its key is the one that stays.
        auto set = [&](AnimatedTarget& target) {
            return target.SetAnimatedSprite(track.field, *key);
        };
        WithTarget(b, clip->name(), track.path, track.field, set);
    }
    for (const ActiveTrack& track : clip->actives()) {
        TrackBinding& b = p.bindings[i++];
        GameObject* obj = b.object.get();
        const bool* on = EvaluateStep(track.keys, t);
        // Empty keys leave the flag alone. A track that switches off the animator's own object
        // also stops its later updates, so it cannot switch the object back on.
        if (obj && on && obj->activeSelf() != *on) obj->SetActive(*on);
    }
}

}  // namespace platform
