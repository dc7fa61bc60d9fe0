#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Core.h"

namespace soul {

/// Holds a game scene paused through the tutorial (once per save file) and the chapter's
/// title card, then fades the scene in and starts wave 0. Every wait is in real time.
class ChapterStartup : public platform::Component {
  public:
    /// The full-screen black fader; "fadeIn" reveals the scene.
    platform::Ref<platform::Animator> blackScreen;
    platform::Ref<platform::GameObject> chapterTitle, subtitle;
    /// Its close button calls CloseTutorial.
    platform::Ref<platform::GameObject> tutorial;
    /// The final fight keeps the music switcher overridden after the fade.
    bool finalBoss = false;
    /// Whether this start shows the tutorial; read from the save file on the first frame.
    bool showTutorial = false;

    /// The tutorial's close button.
    void CloseTutorial();

    void Start() override;
    void Messages(platform::MessageTable& t) override;

    /// Real seconds from the fade-in to play.
    static constexpr float kFadeSeconds = 1.5f;
    /// Real seconds before the title card, and how long it stands before the fade-in.
    static constexpr float kTitleDelay = 0.5f;
    static constexpr float kTitleSeconds = 6.5f;

  private:
    platform::Routine Startup();
    void FadeIn();
};

}  // namespace soul
