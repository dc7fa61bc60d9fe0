#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/ui/Image.h"

namespace soul {

/// The interlude after the heart in the purgatory run: unlocks the hard difficulty on the
/// device (once), then clears the heart away, rebuilds a large spiked arena and hands play back.
/// Runs once, when the content switches its object on. Every wait is in real time.
class PurgatoryEndMessage : public platform::Component {
  public:
    platform::Ref<platform::Image> myImage;
    platform::Ref<platform::GameObject> message;
    /// The notice that hard mode is unlocked; its button calls Continue.
    platform::Ref<platform::GameObject> hardModeMessage;
    platform::Ref<platform::GameObject> button;
    /// The heart boss's object; when the content leaves it unset, the object named kHeartName.
    platform::Ref<platform::GameObject> heart;
    /// The new background, placed above the arena.
    platform::Prefab newBG;
    /// Has the trigger "fade".
    platform::Ref<platform::Animator> myAnim;
    /// The notice is waiting for the player.
    bool messageLock = false;

    /// The notice's button.
    void Continue();

    void Start() override;
    void Messages(platform::MessageTable& t) override;

    static constexpr const char* kHeartName = "HeartBoss";
    static constexpr float kArenaWidth = 35.0f;
    static constexpr float kArenaHeight = 20.0f;
    static constexpr float kCamSize = 10.0f;

  private:
    platform::Routine Interlude();
    void RebuildArena();
};

}  // namespace soul
