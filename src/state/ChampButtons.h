#pragma once

#include <string>

#include "platform/core/Component.h"

namespace soul {

/// Shortcuts straight into a chapter or the endless scene (beta builds).
class ChampButtons : public platform::Component {
  public:
    std::string difficulty = "medium";

    /// Plays `chapter` at this difficulty; nothing is saved.
    void LoadChapter(int chapter);
    void LoadEndless();
};

}  // namespace soul
