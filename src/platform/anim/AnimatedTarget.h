#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace platform {

/// What an animation clip can drive on a component beyond its transform and active flag.
/// A component that takes animated values inherits this next to Component and answers the
/// property names it owns ("color" and "sprite" on a sprite renderer, a named field on a
/// behaviour); a setter returns false for a name it does not own, and the animator then
/// asks the object's next target. The getters let a clip that animates one colour channel,
/// or a blend between two states, start from the current value; a target that cannot read
/// a property back returns false and gets the sampled value as it is.
class AnimatedTarget {
  public:
    virtual ~AnimatedTarget() = default;

    virtual bool SetAnimatedFloat(std::string_view /*property*/, float /*value*/) { return false; }
    virtual bool GetAnimatedFloat(std::string_view /*property*/, float& /*out*/) const {
        return false;
    }
    /// Colours are linear RGBA in [0, 1].
    virtual bool SetAnimatedColor(std::string_view /*property*/, vec4 /*color*/) { return false; }
    virtual bool GetAnimatedColor(std::string_view /*property*/, vec4& /*out*/) const {
        return false;
    }
    /// `spriteKey` names a sprite in the renderer's sprite table.
    virtual bool SetAnimatedSprite(std::string_view /*property*/,
                                   const std::string& /*spriteKey*/) {
        return false;
    }
};

}  // namespace platform
