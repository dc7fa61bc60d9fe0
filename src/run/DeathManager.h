#pragma once

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace soul {

/// Ends a chapter scene after the ship's death: the fade, the death card, the curse
/// adjustment and the souls tally, or in the purgatory mode the reset run and the score screen.
class DeathManager : public platform::Component {
  public:
    static inline platform::Ref<DeathManager> instance;

    platform::Ref<platform::Animator> deathScreen;
    platform::Ref<platform::GameObject> youDied, soulsC, buttons, arcadeScreen;
    platform::Ref<platform::Text> soulsCollected;
    /// The death screen is fully up; bosses stop acting.
    bool blackedOut = false;

    /// Starts the death sequence (once per death).
    void CallDeath();
    /// Switches off every enemy in the scene (back to its pool and off the register).
    void DestroyEnemies();
    /// Reloads the active scene (the retry button); the curse changed by the death goes with it.
    void resetScene();

    void Awake() override;
    void OnDestroy() override;
    void Messages(platform::MessageTable& t) override;

    /// The souls tally as the death card and the chapter's end screen show it.
    static std::string SoulsText(int souls);

  private:
    platform::Routine DeathSequence();
    void AdjustCurse();
    bool called_ = false;
};

}  // namespace soul
