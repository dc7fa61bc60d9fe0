#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace soul {

/// The settings screen: volumes, graphics level, HUD layout and opacity, each group with its
/// own apply. It shows what is stored each time it opens; closing it writes the settings.
class SettingsManager : public platform::Component {
  public:
    static inline platform::Ref<SettingsManager> instance;

    platform::Ref<platform::Slider> musicSlider, sfxSlider, voiceSlider;
    platform::Ref<platform::Toggle> high, medium, low, veryLow;
    platform::Ref<platform::Toggle> buttons, ambi, shuffle;
    platform::Ref<platform::Slider> opacitySlider;
    /// The screen's pages; the first is shown on opening.
    std::vector<platform::Ref<platform::GameObject>> panels;
    std::string graphics;
    std::string hud;
    float hudOpacity = 1.0f;
    /// Replayed on every apply.
    platform::Ref<platform::GameObject> sparks;
    /// The desktop's own page: window mode, vsync, frame cap (below 30 is none) and what
    /// losing the window's focus does.
    platform::Ref<platform::Toggle> windowed, borderless, vsync, pauseOnFocusLoss, muteOnFocusLoss;
    platform::Ref<platform::Slider> frameCapSlider;

    void SetSettings();
    void SetGraphics();
    void SetHud();
    void DefaultMusic();
    void DefaultGraphics();
    void DefaultHud();
    void ApplySound();
    void GetGraphics();
    void ApplyGraphics();
    void GetHud();
    void ApplyHud();
    /// Shows the stored desktop settings.
    void SetDesktop();
    /// Hands the desktop settings to the window and stores them at once.
    void ApplyDesktop();
    /// Closes the screen and writes the settings file.
    void Exit();
    void SetPanel(platform::GameObject* activePanel);
    /// Whether this frame's back press (Escape) is the screen's: it is open, or the press has
    /// just closed it. Whatever else answers Escape leaves such a press alone.
    static bool TakesBackPress();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ReplaySparks();
    int64_t openedFrame_ = -1;
    static inline int64_t backFrame_ = -1;
};

}  // namespace soul
