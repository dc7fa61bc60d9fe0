#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace soul {

/// A chapter's end after its boss: slow motion, the next chapter set, the fade, 1000 souls
/// banked and the end screen with its way on (the shop or the next chapter).
class PurificationManager : public platform::Component {
  public:
    static inline platform::Ref<PurificationManager> instance;

    /// The screen overlay; "fadeOut" darkens it.
    platform::Ref<platform::Animator> deathScreen;
    /// The end-of-chapter banner, the souls panel and the end screen's buttons.
    platform::Ref<platform::GameObject> youDied, soulsC, buttons;
    platform::Ref<platform::Text> soulsCollected;

    /// Starts the chapter's end; `time` is the real seconds of slow motion before the fade.
    /// A chapter ends once: later calls do nothing.
    void CallPurify(float time);
    /// The end screen's button straight on to the next chapter.
    void NextChapter();

    void Awake() override;
    void OnDestroy() override;
    void Messages(platform::MessageTable& t) override;

    static constexpr int kReward = 1000;
    static constexpr float kSlowScale = 0.2f;
    static constexpr int kPriority = 10;

  private:
    platform::Routine Purify(float time);
    /// Banks every soul coin still lying on the field and takes it away.
    static void BankLyingCoins();
    bool called_ = false;
};

}  // namespace soul
