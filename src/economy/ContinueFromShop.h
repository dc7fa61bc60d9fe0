#pragma once

#include "platform/core/Core.h"

namespace soul {

/// The shop's way out: saves, then the next chapter after a finished one, or the scene the
/// player died in again after a death.
class ContinueFromShop : public platform::Component {
  public:
    static constexpr const char* kLoadingScene = "LoadingScreen";

    void Continue();
};

}  // namespace soul
