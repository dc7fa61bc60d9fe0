#pragma once

#include <optional>
#include <string>

#include "platform/store/SaveFileSystem.h"

namespace platform {

/// Makes `temp`, which must not exist, hold `bytes` on the device: created exclusively and
/// never through a link, written, fsynced and closed, every step checked. On failure the
/// temporary is removed and the failing call reported.
IoStatus WriteTemporary(SaveFileSystem& fs, const std::string& temp, const std::string& bytes,
                        std::optional<unsigned> mode);

/// Puts `bytes` at `path` whole or not at all: through `<path>.tmp` (anything left at that
/// name is removed first, a link included, never followed), renamed over `path` (a link at
/// `path` is replaced, not followed), the folder fsynced.
IoStatus WriteAtomically(SaveFileSystem& fs, const std::string& path, const std::string& bytes);

}  // namespace platform
