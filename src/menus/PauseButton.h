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
    /// The menu's resume button: the arena goes back to being held or not as the menu found
    /// it, so a start-up or a message that holds it keeps holding it.
    void Unpause();

    /// Holds the arena or lets it go, for a holder other than the pause menu. While the menu
    /// is up the arena stays held and the change waits for the resume.
    static void HoldArena(bool hold);

    void OnEnable() override;
    void OnDisable() override;
    void Messages(platform::MessageTable& t) override;

    /// The pause menu holds time still above every other holder.
    static constexpr int kPriority = 100;

  private:
    /// The arena's pause as the menu found it.
    bool arenaHeld_ = false;
};

}  // namespace soul
