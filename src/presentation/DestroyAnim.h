#pragma once

#include "platform/core/Core.h"

namespace soul {

/// Lets a death animation switch its own object off at its end.
class DestroyAnim : public platform::Component {
  public:
    void death();

    void Messages(platform::MessageTable& t) override;
};

}  // namespace soul
