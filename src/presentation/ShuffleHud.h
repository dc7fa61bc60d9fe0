#pragma once

#include "platform/core/Core.h"
#include "platform/ui/Image.h"

namespace soul {

/// The layout that shows the active weapon's picture between its two cycle buttons.
class ShuffleHud : public platform::Component {
  public:
    static inline platform::Ref<ShuffleHud> instance;

    /// This layout shows the active weapon's picture.
    bool shuffle = true;
    platform::Ref<platform::Image> weaponImage;

    /// Shows `weaponSprite` as the active weapon's picture (null keeps the last one).
    void SetHud(const platform::Sprite* weaponSprite);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace soul
