#pragma once

#include <string>

#include "platform/core/Core.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

/// Colours the ship's muzzle flash after the active weapon, so each gun's shot reads as its
/// own (the flash's animation drives only its brightness).
class MuzzleTint : public platform::Component {
  public:
    platform::Ref<platform::SpriteRenderer> flash;

    /// The flash colour of the weapon named `weapon`; a pale cyan for any other.
    static platform::vec3 ColourOf(const std::string& weapon);

    void LateUpdate() override;
};

}  // namespace soul
