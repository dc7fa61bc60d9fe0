#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace platform {

class Toggle;

/// Keeps at most one of its toggles on, and exactly one unless allowSwitchOff.
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    /// The toggles that are on (at most one).
    std::vector<Toggle*> ActiveToggles() const;
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    /// Turns the first toggle on when none is and the group may not be empty.
    void EnsureValidState();
    void SetAllTogglesOff();

    void Start() override { EnsureValidState(); }
    ~ToggleGroup() override;

  private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    /// `t` turned on: every other toggle goes off.
    void NotifyToggleOn(Toggle& t);
    std::vector<Toggle*> toggles_;
};

}  // namespace platform
