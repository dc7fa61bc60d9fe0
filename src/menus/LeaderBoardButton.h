#pragma once

#include "platform/core/Core.h"

namespace soul {

/// A button that opens the game services' leaderboards screen.
class LeaderBoardButton : public platform::Component {
  public:
    void ShowBoard();

    void Messages(platform::MessageTable& t) override;
};

}  // namespace soul
