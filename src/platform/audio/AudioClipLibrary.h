#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

/// Every named clip the game renders at start, for lookup by name and for export.
class AudioClipLibrary {
  public:
    /// The process-wide library the content fills and ExportSounds writes.
    static AudioClipLibrary& shared();

    /// Adds `clip` under its name, replacing a clip of the same name.
    std::shared_ptr<const AudioClip> Add(std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> Add(AudioClip clip);
    /// The clip named `name`, or null.
    std::shared_ptr<const AudioClip> Find(const std::string& name) const;
    /// The clip named `name`; a missing one is a content fault (ContentError naming it).
    std::shared_ptr<const AudioClip> Get(const std::string& name) const;
    /// Throws one ContentError naming every one of `names` the library lacks.
    void RequireAll(const std::vector<std::string>& names) const;

    /// In the order added.
    const std::vector<std::shared_ptr<const AudioClip>>& clips() const { return clips_; }
    size_t size() const { return clips_.size(); }
    void Clear() { clips_.clear(); }

  private:
    std::vector<std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace platform
