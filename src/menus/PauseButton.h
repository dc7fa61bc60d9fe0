#pragma once

#include "platform/core/Core.h"

namespace soul {

/// The HUD's pause button (also Escape, the back button): stops the game under the pause
/// menu until the menu's resume button. Registered as `instance` while it is enabled.
class PauseButton : public platform::Component {
  public:
    static inline platform::Ref<PauseButton> instance;

    bool paused = false;
    platform::Ref<platform::GameObject> pauseMenu;

    /// Pauses and shows the menu; a second press while paused does nothing.
    void clicked();
    /// The menu's resume button.
    void Unpause();

    void OnEnable() override;
    void OnDisable() override;
    void Messages(platform::MessageTable& t) override;

    /// The pause menu holds time still above every other holder.
    static constexpr int kPriority = 100;
};

}  // namespace soul
