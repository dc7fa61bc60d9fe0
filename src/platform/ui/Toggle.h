#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class ToggleGroup;

/// An on/off switch; a click flips it. In a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    ~Toggle() override;

    UIEvent<bool> onValueChanged;
    /// Shown while on (a check mark); optional.
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    /// Sets the state, tells the group and calls onValueChanged when it changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData&) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace platform
