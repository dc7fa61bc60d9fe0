#pragma once

#include <string>

#include "platform/core/Component.h"

namespace soul {

/// One difficulty button of the new-game choice.
class NewGameBegin : public platform::Component {
  public:
    std::string difficulty = "medium";

    /// Starts a new game at this difficulty in the current save file.
    void Begin();
};

}  // namespace soul
