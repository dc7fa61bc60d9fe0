#pragma once

#include <vector>

#include "platform/core/Core.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace soul {

/// Shows the HUD layout the player chose ("buttons", "ambi", "shuffle" or "cinematic") and
/// fades the HUD to the chosen opacity.
class HudPicker : public platform::Component {
  public:
    static inline platform::Ref<HudPicker> instance;

    /// The layouts "buttons", "ambi", "shuffle", "cinematic", in this order.
    std::vector<platform::Ref<platform::GameObject>> hudPresets;
    /// Every weapon button's ring and picture adds itself here.
    std::vector<platform::Ref<platform::SpriteRenderer>> sprites;
    std::vector<platform::Ref<platform::Image>> images;
    std::vector<platform::Ref<platform::Text>> text;

    /// Shows the preset of the saved "hudType" (none for a name it does not know), then
    /// the opacity.
    void ChangeHud();
    /// Every listed element keeps its colour and takes the saved "hudOpacity" as its alpha.
    void SetOpacity();
    /// Lists `sr` (null is skipped) and gives it the opacity in force.
    void AddSprite(platform::SpriteRenderer* sr);

    /// The preset for a layout name: 0 to 3, or -1.
    static int PresetOf(const std::string& hudType);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    float alpha_ = 1.0f;
};

}  // namespace soul
