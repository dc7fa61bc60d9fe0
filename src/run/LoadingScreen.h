#pragma once

#include <string>

#include "platform/core/Core.h"

namespace soul {

class StatsHolder;

/// The loading scene's one job: on its first frame it opens the game scene the persistent
/// state asks for, in the background.
class LoadingScreen : public platform::Component {
  public:
    void Start() override;

    /// The game scene to open for `stats`; clears a one-off scene override or endless request.
    static std::string NextScene(StatsHolder& stats);
};

}  // namespace soul
