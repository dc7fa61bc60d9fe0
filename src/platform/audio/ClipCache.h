#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

/// Rendered clips kept on disk between runs, one file per sound table, named by a hash of
/// the table, the program version and a fingerprint of the code that renders sound; files
/// of other builds are cleared when this one first writes. A file
/// that is missing, stale, damaged or unreadable is rendered again and rewritten. Off until
/// a folder is set; safe to use from several threads at once.
class ClipCache {
  public:
    using Clips = std::vector<std::shared_ptr<const AudioClip>>;

    /// The folder for cache files (made when first written); empty turns the cache off.
    static void SetFolder(std::string folder);
    static std::string folder();

    /// The clips of `table`: from the cache when it holds them, else from `render`, which
    /// are then stored.
    static Clips Fetch(const nlohmann::json& table, const std::function<Clips()>& render);

    /// The cache file's name for `table`, inside the folder of this build's files.
    static std::string FileName(const nlohmann::json& table);
    static std::string BuildFolderName();

    /// The largest cache file read: a bigger one (a sparse file, say) is a miss unread.
    static constexpr size_t kMaxFileBytes = size_t{256} << 20;

    /// A cache file's bytes for `clips` under `key`, and back: Decode accepts only a whole,
    /// undamaged file of `key` whose every clip has a printable name of its own and at
    /// least one whole frame; anything else is a miss (false).
    static std::string Encode(uint64_t key, const Clips& clips);
    static bool Decode(std::string_view bytes, uint64_t key, Clips& out);

  private:
    static bool Read(const std::string& path, uint64_t key, Clips& out);
    static void Write(const std::string& path, uint64_t key, const Clips& clips);
};

}  // namespace platform
