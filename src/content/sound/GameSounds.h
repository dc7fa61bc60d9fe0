#pragma once

#include <array>
#include <string>
#include <vector>

#include "presentation/Sound.h"

namespace platform {
class AudioClipLibrary;
}

namespace soul {

/// The game's sounds: renders the designer's sound tables into clips at start and reads
/// the sound player's list.
///   sounds.json: {"sounds": [{"name", "clip", "volume", "volumeVariance", "pitch",
///                 "pitchVariance", "loop"}], "effects": [one-shot sounds as the sound table
///                 reads them], "loops": [sequenced blocks for seamless loops]}
///   music.json:  {"arena": the four stems, "menu": the menu theme} (sequenced blocks)
///   mixes.json:  the music mixes of each game scene (MusicMixes)
class GameSounds {
  public:
    /// The arena music's stems, in the music manager's order: bass, melody, metal, choir.
    static constexpr std::array<const char*, 4> kStemClips{"musicBass", "musicMelody", "musicMetal",
                                                           "musicChoir"};

    /// Renders every table of `dataDir` into `library` and checks the content: every clip the
    /// list names, every name game code plays (AudioManager::SoundNamesInUse), the stems and
    /// the holders' clips. Throws one ContentError naming every missing item.
    static void Load(const std::string& dataDir, platform::AudioClipLibrary& library);
    /// Load of the shipped tables into the shared library; a second call with everything
    /// still in place renders nothing again.
    static void LoadShipped();

    /// The sound player's list as last loaded (no sources yet): copy it into a player.
    static const std::vector<Sound>& soundList();
    /// Clips that objects' own sound holders play (the spider queen's "scream", the blasts'
    /// "bigBlast").
    static const std::vector<std::string>& HolderClipNames();
    /// The shipped tables' folder (the assets' data folder).
    static std::string ShippedDataFolder();
};

}  // namespace soul
