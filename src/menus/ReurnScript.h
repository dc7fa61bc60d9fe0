#pragma once

#include <string>

#include "platform/core/Core.h"

namespace soul {

/// A menu button's way back to the main menu, saving on the way.
class ReurnScript : public platform::Component {
  public:
    /// Where the way back goes while the program has no main menu (its first scene).
    std::string fallbackScene;

    /// Saves the persistent state, then loads "MainMenu".
    void Return();

    void Messages(platform::MessageTable& t) override;

    static constexpr const char* kMainMenu = "MainMenu";
};

}  // namespace soul
