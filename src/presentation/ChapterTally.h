#pragma once

#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace soul {

/// The story HUD's count of where the player stands: the wave under way out of the chapter's
/// waves, and the souls banked since the chapter's scene began. Empty in the purgatory mode,
/// whose score bar counts the run.
class ChapterTally : public platform::Component {
  public:
    platform::Ref<platform::Text> waveText;
    platform::Ref<platform::Text> soulsText;

    void Start() override;
    void Update() override;

  private:
    int soulsAtStart_ = 0;
    int shownWave_ = -1;
    int shownWaves_ = -1;
    int shownSouls_ = -1;
};

}  // namespace soul
