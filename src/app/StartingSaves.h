#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/store/SaveFileCodec.h"

namespace soul {

/// The saved values a run starts from (settings, the purgatory, story and save slot files),
/// carried in its replay as settings so that the run plays back the same wherever it is
/// checked: the tutorial already seen, the HUD layout, the difficulty, the high score to beat,
/// the slot a run from the menu continues.
class StartingSaves {
  public:
    using Settings = std::vector<std::pair<std::string, std::string>>;

    /// The save files a run starts from.
    static const std::vector<std::string>& Files();

    /// The current store's values of every file in Files(), as replay settings.
    static Settings Capture();
    /// Reads settings made by Capture; false with `why` when one is malformed or names a
    /// file outside Files(). A replay without them (an older one) reads as nothing to restore.
    bool Read(const Settings& settings, std::string& why);
    /// Makes the current store's files hold exactly what was read, before the first scene.
    void Restore() const;

  private:
    struct File {
        std::string name;
        platform::SaveValues values;
    };
    std::vector<File> files_;
};

}  // namespace soul
