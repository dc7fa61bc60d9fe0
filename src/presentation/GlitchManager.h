#pragma once

#include "platform/core/Core.h"
#include "presentation/MobileGlitchCameraShader.h"

namespace soul {

/// Drives the camera's glitch: short bursts, and the fake crash that ends the game once.
class GlitchManager : public platform::Component {
  public:
    static inline platform::Ref<GlitchManager> instance;
    /// Set in the current save file once its fake crash has played.
    static constexpr const char* kBrokenKey = "gameBroken";

    platform::Ref<MobileGlitchCameraShader> glitch;
    /// The fake error message, shown near the end of the crash.
    platform::Ref<platform::GameObject> errorScreen;

    /// Glitches for `time` real seconds; `intensity` 0..1 (1 is the wildest).
    void StartGlitch(float time, float intensity);
    /// Tears the picture ever faster, freezes the game, shows the error and quits, about 10
    /// real seconds in all. Once per save: a save that has had it only glitches briefly.
    void StartGameBreak();

    void Awake() override;
    void OnDestroy() override;
    void Messages(platform::MessageTable& t) override;

  private:
    platform::Routine Burst(float time);
    platform::Routine GameBreak();
};

}  // namespace soul
