#pragma once

#include "platform/core/Core.h"

namespace soul {

/// Ends a chapter after its boss: moves the chapter counter on, slows and fades the game,
/// banks the reward and shows the way to the shop or the next chapter.
class PurificationManager : public platform::Component {
  public:
    static inline platform::Ref<PurificationManager> instance;

    /// Starts the purification; `time` is the real seconds of slow motion before the fade.
    /// So far only the chapter counter moves on; the slow motion, the fade, the reward and
    /// the end screen come with the end screen.
    void CallPurify(float time);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace soul
