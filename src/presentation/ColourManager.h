#pragma once

#include "platform/core/Core.h"

namespace soul {

/// The scene's tint, which sprites carrying ColourManagerChildren follow.
class ColourManager : public platform::Component {
  public:
    platform::vec4 colour{1.0f};
};

}  // namespace soul
