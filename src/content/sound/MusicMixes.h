#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/ContentFaults.h"

namespace soul {

/// Four track volumes in the music manager's order: bass, melody, metal, choir.
using TrackVolumes = std::array<float, 4>;

/// A chapter scene's two music mixes: quiet while the arena is calm, intense in danger.
struct MusicMix {
    TrackVolumes mQ{};
    TrackVolumes mI{};
};

/// The designer's music mixes per game scene (assets/data/mixes.json), which the arena
/// controller of each scene takes as its `mQ` and `mI`.
class MusicMixes {
  public:
    /// The table the game loaded at start.
    static MusicMixes& shared();

    /// Reads `path`; throws one ContentError naming every missing scene and bad value.
    void Load(const std::string& path);
    /// Reads `path`, adding its faults to `faults`; the table stays as it was after a fault.
    void Load(const std::string& path, platform::ContentFaults& faults);
    bool loaded() const { return !mixes_.empty(); }

    /// The mixes of `scene`; a scene the table lacks is a content fault.
    const MusicMix& Get(const std::string& scene) const;
    /// Fade rates the stems start with (volume per real second), same order.
    const TrackVolumes& startFade() const { return startFade_; }

    /// Every game scene that plays the arena music.
    static const std::vector<std::string>& SceneNames();

  private:
    std::unordered_map<std::string, MusicMix> mixes_;
    TrackVolumes startFade_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace soul
