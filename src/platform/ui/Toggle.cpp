/*
 * Implements on/off switches and the group that makes them exclusive. A toggle registers with its
 * group while it is enabled and leaves when it is disabled or destroyed, and the group reaches
 * back into its toggles to switch them off. A requested change passes through Set, which applies
 * the group's rule, updates the graphic, lets the group turn the others off and only then calls
 * the toggle's own listeners.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/ui/ToggleGroup.h"

namespace platform {

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.get()) g->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(*this);
    group_ = group;
    // A disabled or inactive toggle only remembers the group here; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->Register(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.get()) {
        g->Register(*this);
        if (isOn_) g->NotifyToggleOn(*this);
    }
    // Nothing else matches the graphic to the initial state, since Set returns early when the
    // state does not change.
    if (Graphic* gr = graphic.get()) gr->SetEnabled(isOn_);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->Unregister(*this);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    // The last one on in a group that must keep one stays on.
    if (!on && g && isActiveAndEnabled() && !g->allowSwitchOff &&
        g->ActiveToggles() == std::vector<Toggle*>{this}) {
        return;
    }
    isOn_ = on;
    if (Graphic* gr = graphic.get()) gr->SetEnabled(on);
    // Runs before this toggle's listeners, so they find the others already off. It also runs for
    // SetIsOnWithoutNotify, and the toggles it turns off still call their own listeners.
    if (on && g && isActiveAndEnabled()) g->NotifyToggleOn(*this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

ToggleGroup::~ToggleGroup() {
    // Registered toggles let go of the group, so their own later clean-up does not call into it.
    for (Toggle* t : toggles_) t->group_.reset();
}

void ToggleGroup::Register(Toggle& t) {
    // SetGroup and OnEnable can both register the same toggle; it is listed once.
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    std::erase(toggles_, &t);
}

void ToggleGroup::NotifyToggleOn(Toggle& on) {
    // Listeners called in the loop may register or unregister toggles, which would upset a walk
    // over toggles_ itself.
    const std::vector<Toggle*> list = toggles_;
    for (Toggle* t : list) {
        if (t != &on && t->isOn_) {
            // Set directly: the group rule must not stop this switch-off.
            t->isOn_ = false;
            if (Graphic* gr = t->graphic.get()) gr->SetEnabled(false);
            t->onValueChanged.Invoke(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    // The result keeps registration order, which EnsureValidState relies on to pick the first.
    for (Toggle* t : toggles_) {
        if (t->isOn()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetIsOn(true);
    // More than one on (set before joining): keep the first.
    const auto on = ActiveToggles();
    if (on.size() > 1) NotifyToggleOn(*on.front());
}

void ToggleGroup::SetAllTogglesOff() {
    // Writes isOn_ directly because Set would refuse to turn off the last toggle when
    // allowSwitchOff is false. The group can therefore end with none on.
    for (Toggle* t : std::vector<Toggle*>(toggles_)) {
        if (t->isOn_) {
            t->isOn_ = false;
            if (Graphic* gr = t->graphic.get()) gr->SetEnabled(false);
            t->onValueChanged.Invoke(false);
        }
    }
}

}  // namespace platform
